#pragma once
#include "ravelle/PageSizeTable.h"

#include "platform/com/DispatchTable.h"

#include <QRect>

#include <string>

class QComboBox;
class QRadioButton;
class QWidget;

// The page list and orientation options of the page-size dialog and the
// new-document wizard: the fifteen named sizes in the list cmbPageSizes,
// the first selected, and the options optLigging_0 (portrait, selected)
// and optLigging_1 (landscape). The list always has a selection, so the
// answers are always a real page.
namespace ravelle::dialogs {

class PageSizeChoice {
public:
    PageSizeChoice(QWidget* form, const QRect& list, const QRect& portrait, const QRect& landscape);

    // Selects the row whose name is exactly name; no match keeps the selection.
    void selectName(const std::string& name);
    void selectLandscape();

    float MyWidth() const { return selectedRow().width; }
    float MyHeight() const { return selectedRow().height; }
    std::string MyName() const { return selectedRow().name; }
    bool MyIsPortrait() const;

    QComboBox* list() const { return list_; }
    QRadioButton* portrait() const { return portrait_; }
    QRadioButton* landscape() const { return landscape_; }

private:
    const PageSize& selectedRow() const;

    PageSizeTable table_;
    QComboBox* list_;
    QRadioButton* portrait_;
    QRadioButton* landscape_;
};

// The four answers of the page choice in a form's table, numbered from
// first; the form offers page().
template <typename Form>
void addPageMembers(com::DispatchTableBuilder<Form>& builder, com::DISPID first) {
    builder.get(first, "MyWidth", [](Form& f) { return f.page().MyWidth(); })
        .get(first + 1, "MyHeight", [](Form& f) { return f.page().MyHeight(); })
        .get(first + 2, "MyName", [](Form& f) { return f.page().MyName(); })
        .get(first + 3, "MyIsPortrait", [](Form& f) { return f.page().MyIsPortrait(); });
}

} // namespace ravelle::dialogs
