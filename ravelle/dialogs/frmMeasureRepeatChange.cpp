/*
 * Edits the two sides of one bar line with two rows of picture buttons. The left row offers a
 * single, end-repeat and double line, and the right row a single line and begin-repeat.
 * Constructor presses the buttons that match the caller's numbers and translates the captions.
 * When a side may not be edited, it hides that row and its measure label and shows a Not enabled
 * note instead. GetLeft and GetRight map the pressed buttons back to the caller's numbers. The
 * left label shows the measure number given and the right label shows the next one.
 */
#include "ravelle/dialogs/frmMeasureRepeatChange.h"

#include "ravelle/dialogs/DialogObject.h"
#include "ravelle/dialogs/PictureToolbar.h"

#include <QLabel>
#include <QPushButton>

namespace ravelle::dialogs {
namespace {

// The bar-line pictures by their place in the image list.
enum BarLinePicture { SingleLine = 1, BeginRepeat = 2, EndRepeat = 3, DoubleLine = 4 };

// Loads one embedded picture per kind, named by its enum number, in the order given. For example,
// EndRepeat loads BarLine3, and in the left toolbar it is button 2.
std::vector<PictureToolbar::Item> barLines(std::initializer_list<BarLinePicture> pictures) {
    std::vector<PictureToolbar::Item> items;
    for (BarLinePicture nr : pictures) items.push_back({embeddedPixmap("BarLine" + std::to_string(nr)), {}});
    return items;
}

// Both toolbars use this button size.
constexpr QSize kButton(36, 51);

} // namespace

frmMeasureRepeatChange::frmMeasureRepeatChange() : DialogForm("frmMeasureRepeatChange", 420, 150) {
    setWindowTitle("Change Repeat");
    makeLabel(this, "Label1", "Left of measure:", QRect(12, 8, 196, 20));
    left_ = new PictureToolbar(this, "Toolbar1", barLines({SingleLine, EndRepeat, DoubleLine}), kButton);
    left_->move(12, 32);
    // The notes start hidden; Constructor shows each one in place of its toolbar when that side is
    // disabled.
    makeLabel(this, "Label3", "Not enabled", QRect(12, 48, 196, 20))->hide();
    makeLabel(this, "Label5", "Measure: 0", QRect(12, 88, 196, 20));

    makeLabel(this, "Label2", "Right of measure:", QRect(214, 8, 196, 20));
    right_ = new PictureToolbar(this, "Toolbar2", barLines({SingleLine, BeginRepeat}), kButton);
    right_->move(214, 32);
    makeLabel(this, "Label4", "Not enabled", QRect(214, 48, 196, 20))->hide();
    makeLabel(this, "Label6", "Measure: 0", QRect(214, 88, 196, 20));
    placeOkCancel(125, 116);
}

void frmMeasureRepeatChange::Constructor(const std::string& language, int32_t LeftNr, int32_t RightNr, bool LeftEnabled,
                                         bool RightEnabled, int32_t lMeasureNr) {
    // Left buttons are 1-based in the order single, end repeat, double, so a LeftNr of 1 presses
    // button 2. A LeftNr outside 0 to 2 leaves the pressed button as it was.
    if (LeftNr >= 0 && LeftNr <= 2) left_->press(LeftNr + 1);
    // Any nonzero RightNr presses the begin-repeat button, so a RightNr of 5 reads back from
    // GetRight as 1.
    right_->press(RightNr == 0 ? 1 : 2);

    auto* label5 = findChild<QLabel*>("Label5");
    auto* label6 = findChild<QLabel*>("Label6");
    left_->setVisible(LeftEnabled);
    label5->setVisible(LeftEnabled);
    findChild<QLabel*>("Label3")->setVisible(!LeftEnabled);
    right_->setVisible(RightEnabled);
    label6->setVisible(RightEnabled);
    findChild<QLabel*>("Label4")->setVisible(!RightEnabled);

    const Language lang = languageOf(language);
    caption(lang, this, "Change Repeat", "Verander Herhaling");
    caption(lang, findChild<QLabel*>("Label1"), "Left of measure:", "Linker kant van maatstreep:");
    caption(lang, findChild<QLabel*>("Label2"), "Right of measure:", "Rechter kant van maatstreep:");
    caption(lang, findChild<QLabel*>("Label3"), "Not enabled", "Niet beschikbaar");
    caption(lang, findChild<QLabel*>("Label4"), "Not enabled", "Niet beschikbaar");
    caption(lang, cancelButton(), "Cancel", "Annuleren");
    // The bar numbers are values, shown in every language; only their
    // prefix is translated.
    const QString prefix = lang == Language::Dutch ? "Maat: " : "Measure: ";
    label5->setText(prefix + QString::number(lMeasureNr));
    // Widening to 64 bits lets a lMeasureNr of INT32_MAX show its successor without overflow.
    label6->setText(prefix + QString::number(int64_t(lMeasureNr) + 1));
}

int32_t frmMeasureRepeatChange::GetLeft() const {
    // The reverse of Constructor's mapping: button 2 gives 1 and button 3 gives 2. Button 1, or
    // any other value including no pressed button, gives 0.
    switch (left_->pressed()) {
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

// Only the begin-repeat button gives 1.
int32_t frmMeasureRepeatChange::GetRight() const { return right_->pressed() == 2 ? 1 : 0; }

const com::DispatchTable& frmMeasureRepeatChange::dispatchTable() {
    using F = frmMeasureRepeatChange;
    static const auto table =
        protocolMembers<F>()
            .method(kDispidConstructor, "Constructor",
                    [](F& f, const std::string& language, int32_t leftNr, int32_t rightNr, bool leftEnabled,
                       bool rightEnabled, int32_t measureNr) {
                        f.Constructor(language, leftNr, rightNr, leftEnabled, rightEnabled, measureNr);
                    })
            .get(kFirstOwnDispid, "GetLeft", [](F& f) { return f.GetLeft(); })
            .get(kFirstOwnDispid + 1, "GetRight", [](F& f) { return f.GetRight(); })
            .build();
    return table;
}

} // namespace ravelle::dialogs
