/*
 * Lets the user pick a key signature number from 1 to 15 with a horizontal scroll bar while a
 * picture beside it shows the current choice. The default constructor builds the widgets and draws
 * the picture for the bar's starting value. Constructor then checks the caller's number, sets it
 * and translates the captions. SignatureNr reads the bar back after the dialog closes, and the
 * dispatch table exposes both by name.
 */
#include "ravelle/dialogs/frmKeySigChange.h"

#include "ravelle/dialogs/DialogObject.h"
#include "ravelle/dialogs/DialogScrollBar.h"
#include "ravelle/dialogs/PictureToolbar.h"

#include "platform/lang/MessageService.h"
#include "platform/lang/RuntimeError.h"

#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace ravelle::dialogs {
namespace {

// Both ends of the scroll range are valid numbers, and Constructor rejects anything outside them.
constexpr int kFirstKey = 1;
constexpr int kLastKey = 15;
constexpr int kInvalidPropertyValue = 380;

} // namespace

frmKeySigChange::frmKeySigChange() : DialogForm("frmKeySigChange", 250, 150) {
    setWindowTitle("Change Key Signature");
    makeLabel(this, "Label1", "Choose a key Signature:", QRect(12, 8, 226, 20));
    preview_ = makeLabel(this, "Picture1", "", QRect(78, 32, 94, 57));
    scroll_ = new DialogScrollBar(Qt::Horizontal, this);
    scroll_->setObjectName("HScroll1");
    scroll_->setGeometry(12, 94, 226, 17);
    scroll_->setRange(kFirstKey, kLastKey);
    // A step and page step of 1 make each click or key press move exactly one key signature, so
    // none is skipped.
    scroll_->setSingleStep(1);
    scroll_->setPageStep(1);
    placeOkCancel(40, 118);
    // The keys choose the key signature from the start; Enter is still OK.
    scroll_->setFocus();
    // valueChanged also follows the thumb while it is dragged.
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int nr) { showPreview(nr); });
    // Any valueChanged that setRange sends while clamping the starting value comes before the
    // connect, so the first picture is drawn here.
    showPreview(scroll_->value());
}

void frmKeySigChange::Constructor(const std::string& language, int32_t SignatureNr) {
    if (SignatureNr < kFirstKey || SignatureNr > kLastKey) {
        platform::msgBox("Key Signature Change has wrong SignatureNr:" + std::to_string(SignatureNr), platform::MbOk,
                         "Program Error");
        platform::raiseError(kInvalidPropertyValue, "Invalid property value");
    }
    scroll_->setValue(SignatureNr);
    // setValue signals only when the number differs from the current one, so this call keeps the
    // picture right when it does not.
    showPreview(SignatureNr);
    const Language lang = languageOf(language);
    caption(lang, this, "Change Key Signature", "Verander toonsoort");
    caption(lang, findChild<QLabel*>("Label1"), "Choose a key Signature:", "Kies een toonsoort:");
    caption(lang, cancelButton(), "Cancel", "Annuleren");
}

int32_t frmKeySigChange::SignatureNr() const { return scroll_->value(); }

void frmKeySigChange::showPreview(int nr) {
    // The number is padded to two digits: nr 7 loads KeySig07 and nr 12 loads KeySig12.
    preview_->setPixmap(embeddedPixmap(QString("KeySig%1").arg(nr, 2, 10, QChar('0')).toStdString()));
}

const com::DispatchTable& frmKeySigChange::dispatchTable() {
    using F = frmKeySigChange;
    static const auto table =
        protocolMembers<F>()
            .method(kDispidConstructor, "Constructor",
                    [](F& f, const std::string& language, int32_t nr) { f.Constructor(language, nr); })
            .get(kFirstOwnDispid, "SignatureNr", [](F& f) { return f.SignatureNr(); })
            .build();
    return table;
}

} // namespace ravelle::dialogs
