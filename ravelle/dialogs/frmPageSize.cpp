/*
 * Builds the page-size dialog: a word-wrapped warning, a size choice with portrait and landscape
 * buttons, and OK and Cancel buttons, all at fixed pixel places with English texts. After the
 * constructor, a late-bound caller runs Constructor, which recaptions the form in the chosen
 * language, selects the named size and sets the orientation. dispatchTable exposes Constructor and
 * the page members to callers by name.
 */
#include "ravelle/dialogs/frmPageSize.h"

#include "ravelle/dialogs/DialogObject.h"

#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace ravelle::dialogs {

frmPageSize::frmPageSize()
    : DialogForm("frmPageSize", 340, 170),
      page_(this, QRect(110, 58, 218, 24), QRect(110, 90, 100, 20), QRect(220, 90, 108, 20)) {
    setWindowTitle("Change Page Size");
    auto* warning =
        makeLabel(this, "labWarning", "Warning: Changing page size can screw up your layout.", QRect(12, 8, 316, 40));
    warning->setWordWrap(true);
    makeLabel(this, "labPageSize", "Page Size:", QRect(12, 60, 96, 20));
    placeOkCancel(85, 134);
}

void frmPageSize::Constructor(const std::string& language, const std::string& itemname, bool IsPortrait) {
    const Language lang = languageOf(language);
    caption(lang, this, "Change page Size", "Verander pagina grootte");
    caption(lang, findChild<QLabel*>("labWarning"), "Warning: Changing page size can screw up your layout.",
            "Waarschuwing: Pagina grootte veranderen kan de layout in de war brengen.");
    caption(lang, findChild<QLabel*>("labPageSize"), "Page Size:", "Pag. Grootte:");
    caption(lang, page_.portrait(), "Portrait", "Portret");
    caption(lang, page_.landscape(), "Landscape", "Landschap");
    caption(lang, cancelButton(), "Cancel", "Annuleren");
    // The size is chosen before the orientation. Only a false IsPortrait acts here; with true,
    // page_ keeps the orientation it already has.
    page_.selectName(itemname);
    if (!IsPortrait) page_.selectLandscape();
}

const com::DispatchTable& frmPageSize::dispatchTable() {
    using F = frmPageSize;
    static const com::DispatchTable table = [] {
        auto builder = protocolMembers<F>();
        builder.method(kDispidConstructor, "Constructor",
                       [](F& f, const std::string& language, const std::string& itemname, bool isPortrait) {
                           f.Constructor(language, itemname, isPortrait);
                       });
        // The page members are numbered from kFirstOwnDispid, after Constructor's own id.
        addPageMembers(builder, kFirstOwnDispid);
        return builder.build();
    }();
    return table;
}

} // namespace ravelle::dialogs
