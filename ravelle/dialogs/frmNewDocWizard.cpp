#include "ravelle/dialogs/frmNewDocWizard.h"

#include "ravelle/dialogs/DialogObject.h"
#include "ravelle/dialogs/PictureToolbar.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace ravelle::dialogs {
namespace {

// The column layout shared by the text rows and the page-size row. Each label is 200 − 110 − 4 =
// 86 pixels wide, which leaves a 4-pixel gap before its box.
constexpr int kLabelLeft = 110;
constexpr int kBoxLeft = 200;
constexpr int kBoxWidth = 218;

QLineEdit* makeTextRow(QWidget* form, const char* labelName, const char* label, const char* boxName, int top) {
    // The label sits 2 pixels below the top of its box so the two texts line up.
    makeLabel(form, labelName, label, QRect(kLabelLeft, top + 2, kBoxLeft - kLabelLeft - 4, 20));
    auto* box = new QLineEdit(form);
    box->setObjectName(boxName);
    box->setGeometry(kBoxLeft, top, kBoxWidth, 24);
    return box;
}

} // namespace

// The DialogForm base is fully built before these initializers run, so each row can be parented to
// this.
frmNewDocWizard::frmNewDocWizard()
    : DialogForm("frmNewDocWizard", 430, 266), title_(makeTextRow(this, "labTitle", "Title:", "txtTitle", 16)),
      composer_(makeTextRow(this, "labComposer", "Composer:", "txtComposer", 48)),
      copyright_(makeTextRow(this, "labCopyright", "Copyright:", "txtCopyright", 80)),
      page_(this, QRect(kBoxLeft, 128, kBoxWidth, 24), QRect(kBoxLeft, 160, 100, 20),
            QRect(kBoxLeft + 106, 160, 112, 20)) {
    setWindowTitle("New Document Wizard");
    auto* picture = makeLabel(this, "Picture1", "", QRect(8, 8, 90, 250));
    picture->setPixmap(embeddedPixmap("WizardDecoration"));
    makeLabel(this, "labPageSize", "Page Size:", QRect(kLabelLeft, 130, kBoxLeft - kLabelLeft - 4, 20));
    placeOkCancel(248, 230);
}

void frmNewDocWizard::Constructor(const std::string& language) {
    const Language lang = languageOf(language);
    caption(lang, this, "New Document Wizard", "Nieuw Document Wizard");
    caption(lang, findChild<QLabel*>("labTitle"), "Title", "Titel");
    caption(lang, findChild<QLabel*>("labComposer"), "Composer", "Componist");
    caption(lang, findChild<QLabel*>("labCopyright"), "Copyright", "Copyright");
    caption(lang, findChild<QLabel*>("labPageSize"), "Page Size:", "Pag. Grootte:");
    caption(lang, page_.portrait(), "Portrait", "Portret");
    caption(lang, page_.landscape(), "Landscape", "Landschap");
    caption(lang, cancelButton(), "Cancel", "Annuleren");
}

std::string frmNewDocWizard::MyTitle() const { return title_->text().toStdString(); }
std::string frmNewDocWizard::MyComposer() const { return composer_->text().toStdString(); }
std::string frmNewDocWizard::MyCopyright() const { return copyright_->text().toStdString(); }

const com::DispatchTable& frmNewDocWizard::dispatchTable() {
    using F = frmNewDocWizard;
    // A lambda builds the table because addPageMembers needs the builder as a named variable
    // between the chained calls.
    static const com::DispatchTable table = [] {
        auto builder = protocolMembers<F>();
        builder
            .method(kDispidConstructor, "Constructor",
                    [](F& f, const std::string& language) { f.Constructor(language); })
            .get(kFirstOwnDispid, "MyTitle", [](F& f) { return f.MyTitle(); })
            .get(kFirstOwnDispid + 1, "MyComposer", [](F& f) { return f.MyComposer(); })
            .get(kFirstOwnDispid + 2, "MyCopyright", [](F& f) { return f.MyCopyright(); });
        // Page members take dispids from kFirstOwnDispid + 3, right after MyCopyright, so a new
        // wizard getter must move that start.
        addPageMembers(builder, kFirstOwnDispid + 3);
        return builder.build();
    }();
    return table;
}

} // namespace ravelle::dialogs
