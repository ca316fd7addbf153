/*
 * Builds the page list and the two orientation options on the given form, fills the list from the
 * standard page table in table order, and answers every query from the row the list has selected,
 * so list index and table row number always stay one apart.
 */
#include "ravelle/dialogs/PageSizeChoice.h"

#include <QComboBox>
#include <QRadioButton>

#include <algorithm>

namespace ravelle::dialogs {
namespace {

QRadioButton* makeOption(QWidget* form, const char* name, const char* text, const QRect& place) {
    auto* option = new QRadioButton(text, form);
    option->setObjectName(name);
    option->setGeometry(place);
    return option;
}

} // namespace

PageSizeChoice::PageSizeChoice(QWidget* form, const QRect& list, const QRect& portrait, const QRect& landscape)
    : table_(PageSizeTable::standard()), list_(new QComboBox(form)),
      portrait_(makeOption(form, "optLigging_0", "Portrait", portrait)),
      landscape_(makeOption(form, "optLigging_1", "Landscape", landscape)) {
    list_->setObjectName("cmbPageSizes");
    list_->setGeometry(list);
    for (int32_t nr = 1; nr <= table_.Count(); ++nr) list_->addItem(QString::fromStdString(table_.Row(nr).name));
    list_->setCurrentIndex(0);
    // Qt radio buttons that share a parent exclude each other by default, so selectLandscape
    // unchecks portrait.
    portrait_->setChecked(true);
}

void PageSizeChoice::selectName(const std::string& name) {
    for (int32_t nr = 1; nr <= table_.Count(); ++nr) {
        // List index is 0-based and table rows 1-based; the loop does not stop early, so the last
        // equal name wins.
        if (table_.Row(nr).name == name) list_->setCurrentIndex(nr - 1);
    }
}

void PageSizeChoice::selectLandscape() { landscape_->setChecked(true); }

bool PageSizeChoice::MyIsPortrait() const { return portrait_->isChecked(); }

// An empty selection (-1) is read as row 1; list index 3 reads table row 4.
const PageSize& PageSizeChoice::selectedRow() const { return table_.Row(std::max(list_->currentIndex(), 0) + 1); }

} // namespace ravelle::dialogs
