/*
 * Edits the repeat-ending bracket of a bar: four picture buttons choose the line type and a text
 * box holds its caption. Constructor checks the line type against the button count, presses the
 * matching button and fills the text. GetLinetype and GetCaption read both back after the dialog
 * closes.
 */
#include "ravelle/dialogs/frmMeasureRepeatChange2.h"

#include "ravelle/dialogs/DialogObject.h"
#include "ravelle/dialogs/PictureToolbar.h"

#include "platform/lang/RuntimeError.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace ravelle::dialogs {

frmMeasureRepeatChange2::frmMeasureRepeatChange2() : DialogForm("frmMeasureRepeatChange2", 250, 160) {
    setWindowTitle("Change Repeat Line");
    std::vector<PictureToolbar::Item> items;
    // The buttons follow line types 0 to 3 in order, so button n + 1 shows picture RepeatLine n
    // for type n.
    for (int type = 0; type <= 3; ++type) items.push_back({embeddedPixmap("RepeatLine" + std::to_string(type)), {}});
    toolbar_ = new PictureToolbar(this, "Toolbar1", items, QSize(54, 54));
    toolbar_->move(12, 10);
    // The designed text of this label is Dutch, while the other designed captions are English.
    makeLabel(this, "labDescription", "Beschrijving:", QRect(12, 76, 90, 20));
    text_ = new QLineEdit(this);
    text_->setObjectName("Text1");
    text_->setGeometry(104, 74, 134, 22);
    placeOkCancel(40, 124);
}

void frmMeasureRepeatChange2::Constructor(const std::string& language, int32_t LineType, const std::string& capt) {
    // The bound is the toolbar's button count, four here, so a fifth picture would widen the
    // accepted range with it.
    if (LineType < 0 || LineType >= toolbar_->count()) platform::raiseError(platform::ErrSubscriptOutOfRange);
    toolbar_->press(LineType + 1);
    text_->setText(QString::fromStdString(capt));
    const Language lang = languageOf(language);
    caption(lang, this, "Change Repeat", "Verander Herhaling");
    caption(lang, findChild<QLabel*>("labDescription"), "Description:", "Beschrijving:");
    caption(lang, cancelButton(), "Cancel", "Annuleren");
}

int32_t frmMeasureRepeatChange2::GetLinetype() const {
    const int pressed = toolbar_->pressed();
    // Button n is type n − 1. With no button pressed the result is 0, the same as for the first
    // button.
    return pressed == 0 ? 0 : pressed - 1;
}

std::string frmMeasureRepeatChange2::GetCaption() const { return text_->text().toStdString(); }

const com::DispatchTable& frmMeasureRepeatChange2::dispatchTable() {
    using F = frmMeasureRepeatChange2;
    static const auto table = protocolMembers<F>()
                                  .method(kDispidConstructor, "Constructor",
                                          [](F& f, const std::string& language, int32_t lineType,
                                             const std::string& capt) { f.Constructor(language, lineType, capt); })
                                  .get(kFirstOwnDispid, "GetLinetype", [](F& f) { return f.GetLinetype(); })
                                  .get(kFirstOwnDispid + 1, "GetCaption", [](F& f) { return f.GetCaption(); })
                                  .build();
    return table;
}

} // namespace ravelle::dialogs
