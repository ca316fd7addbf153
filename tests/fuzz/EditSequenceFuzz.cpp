// A run of edits made as a user makes them: tools chosen, presses, drags
// and releases of the mouse on the drawn score and its glyphs, the answers
// of every dialog and input box, the window's staff, bar, tempo and page
// commands, undo, redo and redraws. Input: one operation byte after
// another, each followed by its values. An input that begins with a
// document file (a state chunk, then two more chunks, by their lengths)
// starts from that document, opened as File > Open opens it; any other,
// and one whose document the reader refuses, starts from the new window's
// document cut to two bars.
//
// Commands come as the window gives them, also while a press holds a note
// or a shape: the window ends such a drag before its own tool and view
// commands, as its menus, palette and focus do; the commands of the
// document (undo, redo, the shape menu's Edit, the staff, bar, tempo and
// page commands) reach the session with the drag still held, and the
// session ends it.
//
// Properties: every undo snapshot the editor stores reads back, so undo
// and redo never meet a snapshot they cannot read; every redraw draws; a
// release with no press since the last command changes nothing and stores
// nothing; and the document the edits leave is written, read back into a
// new window and written again to the same bytes.
#include "DocumentBytes.h"
#include "FuzzInput.h"
#include "FuzzScene.h"
#include "tests/support/DocumentDrawing.h"

#include "platform/com/ComObject.h"
#include "platform/com/HResult.h"
#include "platform/com/Variant.h"
#include "platform/lang/CodePage.h"
#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"
#include "velmora/editor/DocumentCommands.h"
#include "velmora/editor/DocumentFile.h"
#include "velmora/editor/DocumentLimits.h"
#include "velmora/editor/DocumentSession.h"
#include "velmora/editor/MouseEditing.h"
#include "velmora/editor/ToolChoice.h"
#include "velmora/editor/clsCursor.h"
#include "velmora/engraving/clsAllePaginas.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using fuzzdocument::Bytes;
using fuzzdocument::read;
using fuzzdocument::written;

FuzzInput* gInput = nullptr;

FuzzInput& input() { return *gInput; }

// A small whole number most of the time, since counts, clefs, keys and
// channels live there, and now and then any.
std::int32_t anyLong() {
    const std::uint8_t kind = input().byte();
    if (kind < 200) return std::int32_t(kind % 24) - 4;
    return input().value<std::int32_t>();
}

// An answer typed into an input box: a short number, or a few characters.
std::string typedAnswer() {
    const std::uint8_t kind = input().byte();
    if (kind < 160) return std::to_string(int(kind % 48) - 6);
    return input().text(3);
}

std::string lower(std::string text) {
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool contains(const std::string& text, const char* part) { return text.find(part) != std::string::npos; }

// A dialog of the dialog factory whose every answer comes from the input,
// of the type the member carries in the real dialog.
class FuzzDialog final : public com::ComObject<com::IDispatch> {
public:
    com::HRESULT GetTypeInfoCount(com::UINT* count) override {
        *count = 0;
        return com::S_OK;
    }
    com::HRESULT GetTypeInfo(com::UINT, com::LCID, com::ITypeInfo** info) override {
        *info = nullptr;
        return com::E_NOTIMPL;
    }
    com::HRESULT GetIDsOfNames(com::REFIID, com::LPOLESTR* names, com::UINT count, com::LCID,
                               com::DISPID* ids) override {
        for (com::UINT i = 0; i < count; ++i) {
            names_.push_back(lower(platform::utf16ToUtf8(names[i])));
            ids[i] = com::DISPID(names_.size());
        }
        return com::S_OK;
    }
    com::HRESULT Invoke(com::DISPID id, com::REFIID, com::LCID, com::WORD, com::DISPPARAMS*, com::VARIANT* result,
                        com::EXCEPINFO*, com::UINT*) override {
        if (!result) return com::S_OK;
        const com::Variant answer = answerFor(names_.at(std::size_t(id - 1)));
        com::VariantCopy(result, &answer);
        return com::S_OK;
    }

private:
    static com::Variant answerFor(const std::string& name) {
        if (name == "success" || name == "didtab" || contains(name, "check") || contains(name, "portrait"))
            return com::Variant(input().byte() % 4 != 0);
        // The dialog's list holds a handful of staves.
        if (contains(name, "count")) return com::Variant(std::int32_t(input().byte() % 8));
        if (name == "mywidth" || name == "myheight") return com::Variant(double(input().value<std::int16_t>()) / 64);
        if (contains(name, "lyric") || contains(name, "caption") || contains(name, "text") || contains(name, "name") ||
            contains(name, "face"))
            return com::Variant(input().text(40));
        return com::Variant(anyLong());
    }

    std::vector<std::string> names_;
};

class FuzzWindow : public vl::EditingWindow {
public:
    std::int32_t voice = 1;
    std::int32_t page = 1;

    std::int32_t CurrentVoice() const override { return voice; }
    std::int32_t CurrentPage() const override { return page; }
    void ClientToRoot(std::int32_t&, std::int32_t&) override {}
    void SetLayerVisibility(std::int32_t, std::int32_t) override {}
    void Refresh() override {}
    void SetMousePointer(std::int32_t) override {}
    void PopupShapeMenu() override {}
    void EnsureVisibleRect(std::int32_t, std::int32_t, std::int32_t, std::int32_t) override {}
    com::ComPtr<com::IDispatch> NewDialog(const std::string&) override {
        return com::ComPtr<com::IDispatch>(com::makeObject<FuzzDialog>().get());
    }
};

// Boxes answer their first button, input boxes from the input. A box that
// says a snapshot of the history could not be read, or that the score
// could not be drawn, breaks the property.
class FuzzMessages : public platform::MessageService {
public:
    int messageBox(const std::string& text, const std::string&, int style) override {
        VELMORA_FUZZ_CHECK(!contains(text, "history cannot be read"));
        VELMORA_FUZZ_CHECK(!contains(text, "could not be drawn"));
        return platform::defaultAnswer(style);
    }
    std::string inputBox(const std::string&, const std::string&, const std::string&) override { return typedAnswer(); }
};

constexpr float kZoom = 0.25f;
constexpr std::int32_t kStartBars = 2;

// Every tool of the palette and the menus.
constexpr std::array<std::int16_t, 34> kTools = {1,   2,   3,   4,   5,   6,   7,   8,   9,   10,  11,  12,
                                                 200, 201, 202, 203, 204, 205, 206, 400, 401, 403, 404, 405,
                                                 406, 407, 408, 410, 411, 412, 413, 414, 420, 600};
constexpr std::array<std::int16_t, 7> kShapeTools = {500, 501, 502, 503, 504, 505, 506};

// One document window without its window: the document, its session with
// a redraw that draws as the window does, the tool choice and mouse editing.
class Editor {
public:
    Editor(fuzzscene::TreeScene& scene, const std::string& file)
        : scene_(scene), document_({scene.canvas, scene.kit, scene.pageGroup}), session_(document_, "Untitled.vl2"),
          choice_(cursor_) {
        if (file.empty() || !fuzzdocument::read(document_, file)) startSmall();
        layers_.PageGroupID = scene.pageGroup;
        layers_.HoverGroupID = scene.canvas.AddLayerGroup();
        layers_.PlaybackGroupID = scene.canvas.AddLayerGroup();
        session_.setViewRedraw([this] {
            vl::test::drawScore(document_, scene_.canvas, scene_.kit, pages_, scene_.pageGroup, window_.voice,
                                window_.page);
            document_.Shapes.Draw(window_.page, window_.voice != 0);
            return true;
        });
        editing_ = std::make_unique<vl::MouseEditing>(session_, cursor_, pages_, scene.kit, window_, layers_);
        session_.Timer1_Timer();
    }

    // The scene outlives the window: its layer groups go with it.
    ~Editor() {
        editing_.reset();
        scene_.canvas.RemoveLayer(layers_.HoverGroupID);
        scene_.canvas.RemoveLayer(layers_.PlaybackGroupID);
    }
    Editor(const Editor&) = delete;
    Editor& operator=(const Editor&) = delete;

    void step(std::uint8_t op) {
        const int kind = op % 16;
        if (isCommand(kind)) commandGiven(kind);
        switch (kind) {
        case 0: choice_.mnuNote_Click(kTools[input().below(kTools.size())]); break;
        case 1: choice_.mnuNote_Click(kShapeTools[input().below(kShapeTools.size())]); break;
        case 2: choice_.mnuPeriods_Click(std::int16_t(input().byte() % 3)); break;
        case 3: choice_.mnuTuplet_Click(); break;
        case 4: pressOnBar(1); break;
        // The same press again and again. Every press that changes the
        // document is an edit checked by writing and reading back the whole
        // document, so a run of them is kept short: a long run of edits
        // comes from many steps, each of which the fuzzer can vary.
        case 5: pressOnBar(1 + input().byte() % 16); break;
        case 6: pressOnGlyph(); break;
        case 7: editing_->Layrix1_MouseOver(0, pixel(anyCoordinate()), pixel(anyCoordinate())); break;
        case 8: release(); break;
        case 9: editing_->mnuShapeEdit_Click(); break;
        case 10: session_.Timer1_Timer(); break;
        case 11: session_.mnuUndo_Click(); break;
        case 12: session_.mnuRedo_Click(); break;
        case 13: view(); break;
        case 14:
            // The window shows what a command raises and goes on.
            try {
                command();
            } catch (const platform::RuntimeError&) {}
            break;
        default: session_.Timer1_Timer(); break;
        }
    }

    vl::ScoreDocument& document() { return document_; }
    vl::DocumentSession& session() { return session_; }

private:
    // The new window's document cut to its first bars: every edit's check
    // writes and reads the whole document, and every redraw draws it, so
    // a small one keeps each input cheap. The bar count command adds bars.
    void startSmall() { document_.WantCounts(kStartBars, document_.GroepCount()); }

    // The tools and menus, the shape menu's Edit, undo, redo, the view and
    // the window's commands; not the mouse nor the timer.
    static bool isCommand(int kind) { return kind <= 3 || kind == 9 || (kind >= 11 && kind <= 14); }
    // The tools and the view, which leave the document alone.
    static bool isWindowsOwn(int kind) { return kind <= 3 || kind == 13; }

    // What the window does first with a command of its own; the session
    // does it for the others.
    void commandGiven(int kind) {
        if (isWindowsOwn(kind)) editing_->CancelDrag();
        pressedSinceCommand_ = false;
    }

    void release() {
        const vl::ScoreDocument::ChangeMark before = document_.Mark();
        const std::int32_t snapshots = session_.History.count();
        const bool held = pressedSinceCommand_;
        editing_->Layrix1_MouseButtonUp(0, 1, pixel(anyCoordinate()), pixel(anyCoordinate()));
        if (held) return;
        VELMORA_FUZZ_CHECK(document_.Mark() == before);
        VELMORA_FUZZ_CHECK(session_.History.count() == snapshots);
    }

    static std::int32_t pixel(double units) { return vl::kGroupOffset + std::int32_t(units * kZoom); }
    double anyCoordinate() { return double(input().value<std::int16_t>()); }

    // A press at a staff position of a drawn staff of a bar, anywhere along
    // the page.
    void pressOnBar(int times) {
        const std::int32_t MaatNr = 1 + std::int32_t(input().below(std::uint32_t(document_.SyncMaatCount())));
        const std::int32_t GroepNr = 1 + std::int32_t(input().below(std::uint32_t(document_.GroepCount())));
        const double y = pages_.Results().GetBarYByMaatNrGroepNr(MaatNr, GroepNr) +
            (std::int32_t(input().byte() % 40) - 16) * vl::kStaffStep;
        const double x = double(input().below(std::uint32_t(document_.PageWidth)));
        const std::int32_t flags = input().byte() % 8 == 0 ? 2 : 1;
        pressedSinceCommand_ = true;
        for (int i = 0; i < times; ++i) editing_->Layrix1_MouseButtonDown(0, flags, pixel(x), pixel(y));
    }

    // A press on a drawn layer: the control's event, then the layer's.
    void pressOnGlyph() {
        const std::set<std::int32_t> live = scene_.canvas.liveLayers();
        if (live.empty()) return;
        auto layer = live.begin();
        std::advance(layer, input().below(std::uint32_t(live.size())));
        const std::int32_t x = pixel(anyCoordinate()), y = pixel(anyCoordinate());
        const std::int32_t flags = input().byte() % 8 == 0 ? 2 : 1;
        pressedSinceCommand_ = true;
        editing_->Layrix1_MouseButtonDown(0, flags, x, y);
        editing_->Layrix1_MouseButtonDown(*layer, flags, x, y);
    }

    void view() {
        window_.voice = std::int32_t(input().byte() % 5);
        window_.page = input().byte() % 4 == 0 ? 0 : 1;
        session_.RedrawWithoutSnapshot();
    }

    // The window's commands, each an edit kept only within what a document
    // may hold; those that change only plain values redraw at once.
    void command() {
        switch (input().byte() % 5) {
        case 0: session_.Edit([&] { vl::AskMeasureCount(document_); }); break;
        case 1:
            session_.Edit([&] {
                if (vl::AskStaffCount(document_)) session_.Redraw();
            });
            break;
        case 2:
            session_.Edit([&] {
                if (vl::AskTempo(document_)) session_.Redraw();
            });
            break;
        case 3: {
            const com::ComPtr<com::IDispatch> dialog(com::makeObject<FuzzDialog>().get());
            session_.Edit([&] { vl::ApplyInstrumentsAnswer(document_, vl::ReadInstrumentsAnswer(dialog.get())); });
            break;
        }
        default: {
            const com::ComPtr<com::IDispatch> dialog(com::makeObject<FuzzDialog>().get());
            session_.Edit([&] {
                if (vl::ApplyPageSetup(document_, vl::ReadPageSetupAnswer(dialog.get()))) session_.Redraw();
            });
            break;
        }
        }
    }

    fuzzscene::TreeScene& scene_;
    vl::ScoreDocument document_;
    vl::DocumentSession session_;
    vl::clsCursor cursor_;
    vl::ToolChoice choice_;
    vl::clsAllePaginas pages_;
    FuzzWindow window_;
    vl::EditingLayers layers_;
    std::unique_ptr<vl::MouseEditing> editing_;
    bool pressedSinceCommand_ = false;
};

// The bytes of the document file the input begins with: its first chunk a
// state chunk, and three chunks by the lengths their headers claim.
std::size_t leadingDocumentSize(const std::uint8_t* data, std::size_t size) {
    constexpr std::size_t kHeader = 6; // type and length
    if (size < kHeader) return 0;
    std::int16_t type = 0;
    std::memcpy(&type, data, sizeof type);
    if (type != vl::chunktype::kStateR3 && type != vl::chunktype::kStateR2 && type != vl::chunktype::kStateR1) return 0;
    std::size_t end = 0;
    for (int chunk = 0; chunk < 3 && end + kHeader <= size; ++chunk) {
        std::int32_t length = 0;
        std::memcpy(&length, data + end + sizeof type, sizeof length);
        end += kHeader + std::min(std::size_t(std::max(length, 0)), size - end - kHeader);
    }
    return end;
}

// The edits of one input in a new window, and the document they leave
// written, read back into a new window and written again.
void editAndCheck(fuzzscene::TreeScene& scene, const std::uint8_t* data, std::size_t size) {
    const std::size_t fileSize = leadingDocumentSize(data, size);
    FuzzInput in(data + fileSize, size - fileSize);
    gInput = &in;

    Editor editor(scene, std::string(reinterpret_cast<const char*>(data), fileSize));
    // Bounded, so that one input stays cheap: what a longer run of edits
    // reaches, the fuzzer reaches by building on inputs that get near it.
    for (int steps = 0; steps < 200 && !in.done(); ++steps) editor.step(in.byte());
    editor.session().Timer1_Timer();

    const Bytes first = written(editor.document());
    vl::ScoreDocument copy({scene.canvas, scene.kit, scene.pageGroup});
    VELMORA_FUZZ_CHECK(read(copy, first));
    VELMORA_FUZZ_CHECK(written(copy) == first);
    gInput = nullptr;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static fuzzscene::TreeScene scene(kZoom);
    static FuzzMessages messages;
    platform::setMessageService(&messages);
    editAndCheck(scene, data, size);
    scene.Restart();
    return 0;
}
