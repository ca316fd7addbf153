/*
 * Edits a text shape through a font list, a one-line text box, a size slider and a three-button
 * alignment toolbar. The window fills the font list from the font-list control once, then
 * Constructor loads the shape's values and captions, and the My members give the answers back
 * through the dispatch table. Two pieces of state guard the answers against what the controls
 * cannot show: keptFace_ holds a face missing from the list, and givenText_ holds the text until
 * the user edits it.
 */
#include "ravelle/dialogs/frmEditTextShape.h"

#include "ravelle/dialogs/DialogObject.h"
#include "ravelle/dialogs/PictureToolbar.h"

#include "sorvex/IAllFonts2.h"

#include "platform/com/CallByName.h"
#include "platform/com/ClassRegistry.h"
#include "platform/com/EventSink.h"
#include "platform/com/EventSource.h"
#include "platform/lang/RuntimeError.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

namespace ravelle::dialogs {
namespace {

constexpr int kSmallestSize = 10;
constexpr int kLargestSize = 2000;
constexpr int kFieldLeft = 96;
constexpr int kFieldWidth = 252;

} // namespace

frmEditTextShape::frmEditTextShape() : DialogForm("frmEditTextShape", 360, 206) {
    setWindowTitle("Edit Text Shape");
    const char* const labels[] = {"Font:", "Text:", "Size:", "Alignment:"};
    for (int i = 0; i < 4; ++i)
        makeLabel(this, ("Label1_" + std::to_string(i)).c_str(), labels[i], QRect(12, 14 + 34 * i, 82, 20));

    fonts_ = new QComboBox(this);
    fonts_->setObjectName("cmbFonts");
    fonts_->setGeometry(kFieldLeft, 10, kFieldWidth, 24);
    text_ = new QLineEdit("[Text]", this);
    text_->setObjectName("txtText");
    text_->setGeometry(kFieldLeft, 44, kFieldWidth, 24);
    size_ = new QSlider(Qt::Horizontal, this);
    size_->setObjectName("sldFontSize");
    size_->setGeometry(kFieldLeft, 78, kFieldWidth, 24);
    size_->setRange(kSmallestSize, kLargestSize);
    size_->setSingleStep(1);
    size_->setPageStep(50);
    size_->setTickPosition(QSlider::TicksBelow);
    size_->setTickInterval(100);
    std::vector<PictureToolbar::Item> modes;
    // Pictures Align1 to Align3 give buttons 1 to 3, whose numbers are the alignment modes
    // themselves; the empty caption makes them picture-only.
    for (int mode = 1; mode <= 3; ++mode) modes.push_back({embeddedPixmap("Align" + std::to_string(mode)), {}});
    alignment_ = new PictureToolbar(this, "tlbAlignment", modes, QSize(26, 24));
    alignment_->move(kFieldLeft, 112);
    // Only a user's click changes mode_ here; a press from Constructor does not fire this handler.
    alignment_->onClicked([this](int mode) { mode_ = mode; });
    placeOkCancel(95, 170);

    // textEdited fires on typing only, not on setText, so Constructor's own setText leaves the
    // flag as Constructor set it.
    connect(text_, &QLineEdit::textEdited, this, [this] { textEdited_ = true; });
    connect(fonts_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Picking a listed face drops the kept face; index -1 from clearing the selection keeps
        // it.
        if (index >= 0) keptFace_.clear();
    });
    fillFontList();
}

// Without the font-list control the list stays empty; the face given to
// Constructor is still kept and shown.
void frmEditTextShape::fillFontList() {
    try {
        // Any RuntimeError raised while making or calling the control is caught below, leaving the
        // list with whatever faces it has got.
        fontList_ = com::createInstance(sorvex::kAllFonts2ProgId);
        auto sink = com::EventSink::create(sorvex::DIID__AllFonts2Events);
        sink->on(sorvex::DISPID_FontName, [this](std::span<com::VARIANT* const> args) {
            if (!args.empty()) addFontName(QString::fromStdString(com::Variant(*args[0]).toString()));
        });
        // The sink listens only while Constructor is called; FontName events outside that call are
        // not received.
        const com::DWORD cookie = com::advise(fontList_.get(), sorvex::DIID__AllFonts2Events, sink.get());
        com::callByName(fontList_.get(), "Constructor");
        com::unadvise(fontList_.get(), sorvex::DIID__AllFonts2Events, cookie);
    } catch (const platform::RuntimeError&) {}
    // Inserting the first face selects it, so the selection is cleared and no face counts as
    // chosen until selectFace.
    fonts_->setCurrentIndex(-1);
}

// The list keeps its faces in alphabetical order, regardless of case;
// duplicates stay.
void frmEditTextShape::addFontName(const QString& name) {
    int place = fonts_->count();
    while (place > 0 && QString::compare(fonts_->itemText(place - 1), name, Qt::CaseInsensitive) > 0) --place;
    fonts_->insertItem(place, name);
}

void frmEditTextShape::Constructor(const std::string& language, const std::string& newfontface, int32_t newfontsize,
                                   const std::string& newtxt, int32_t newMode) {
    selectFace(newfontface);
    // Example: size 5 becomes 10 and 3000 becomes 2000.
    size_->setValue(std::clamp<int32_t>(newfontsize, kSmallestSize, kLargestSize));
    givenText_ = newtxt;
    // Cleared before setText, which does not fire textEdited, so the given text stays the answer
    // until the user types.
    textEdited_ = false;
    text_->setText(QString::fromStdString(newtxt));
    alignment_->press(newMode); // a mode outside 1 to 3 presses none
    // mode_ keeps newMode even when no button is pressed, so MyMode returns it until the user
    // clicks a button.
    mode_ = newMode;

    const Language lang = languageOf(language);
    caption(lang, this, "Edit Text Shape", "Bewerk Tekst");
    caption(lang, findChild<QLabel*>("Label1_0"), "Font:", "Lettertype:");
    caption(lang, findChild<QLabel*>("Label1_1"), "Text:", "Tekst:");
    caption(lang, findChild<QLabel*>("Label1_2"), "Size:", "Grootte:");
    caption(lang, findChild<QLabel*>("Label1_3"), "Alignment:", "Positie:");
    caption(lang, cancelButton(), "Cancel", "Annuleren");
}

void frmEditTextShape::selectFace(const std::string& face) {
    const QString wanted = QString::fromStdString(face).toLower();
    int found = -1;
    for (int i = 0; i < fonts_->count(); ++i) {
        // Matching ignores case, and without a break the last equal face wins.
        if (fonts_->itemText(i).toLower() == wanted) found = i;
    }
    // A found index fires currentIndexChanged when the index changes, clearing keptFace_; -1
    // leaves the list unselected.
    fonts_->setCurrentIndex(found);
    if (found < 0) {
        keptFace_ = face;
        // The missing face shows as placeholder text while nothing is selected.
        fonts_->setPlaceholderText(QString::fromStdString(face));
    }
}

std::string frmEditTextShape::MyFontFace() const {
    // A selected list face wins; otherwise the answer is keptFace_.
    return fonts_->currentIndex() >= 0 ? fonts_->currentText().toStdString() : keptFace_;
}

int32_t frmEditTextShape::MyFontSize() const { return size_->value(); }

std::string frmEditTextShape::MyText() const { return textEdited_ ? text_->text().toStdString() : givenText_; }

const com::DispatchTable& frmEditTextShape::dispatchTable() {
    using F = frmEditTextShape;
    // Built once on first use; the four getters take consecutive numbers from kFirstOwnDispid in
    // the order MyFontFace, MyFontSize, MyText, MyMode.
    static const auto table =
        protocolMembers<F>()
            .method(kDispidConstructor, "Constructor",
                    [](F& f, const std::string& language, const std::string& face, int32_t size,
                       const std::string& text, int32_t mode) { f.Constructor(language, face, size, text, mode); })
            .get(kFirstOwnDispid, "MyFontFace", [](F& f) { return f.MyFontFace(); })
            .get(kFirstOwnDispid + 1, "MyFontSize", [](F& f) { return f.MyFontSize(); })
            .get(kFirstOwnDispid + 2, "MyText", [](F& f) { return f.MyText(); })
            .get(kFirstOwnDispid + 3, "MyMode", [](F& f) { return f.MyMode(); })
            .build();
    return table;
}

} // namespace ravelle::dialogs
