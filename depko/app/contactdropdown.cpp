// SPDX-License-Identifier: MIT
#include "contactdropdown.h"

#include <QCollator>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>
#include <utility>
#include <vector>

namespace depko {
namespace {

QCollator nameCollator()
{
    QCollator collator(QLocale(QLocale::Polish, QLocale::Poland));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

} // namespace

ContactDropDown::ContactDropDown(QWidget *parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setCompleter(nullptr);
    // Leaving the edit box or pressing Enter would otherwise select the entry that matches the
    // typed name, replacing the typed spelling and filling in that contact's number.
    disconnect(lineEdit(), &QLineEdit::editingFinished, this, nullptr);
    disconnect(lineEdit(), &QLineEdit::returnPressed, this, nullptr);
    // Every other way this box is activated is a pick from its open list: the arrow keys and
    // the wheel on the closed box are taken over below.
    connect(this, &QComboBox::activated, this, &ContactDropDown::picked);
}

void ContactDropDown::setNames(QStringList names)
{
    // Sort keys once per name, then compare the keys: a large book sorts in n log n cheap steps.
    const QCollator collator = nameCollator();
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(collator.sortKey(names[i]), i);
    // Equal names keep the order they came in.
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto &key : keys)
        sorted.append(names[key.second]);
    const QString typed = currentText();
    clear();
    addItems(sorted);
    setCurrentIndex(-1);
    setEditText(typed);
}

void ContactDropDown::addName(const QString &name)
{
    const QCollator collator = nameCollator();
    // After every equal name, so a name joins the end of its run as it did one by one.
    int low = 0;
    int high = count();
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (collator.compare(itemText(middle), name) <= 0)
            low = middle + 1;
        else
            high = middle;
    }
    const QString typed = currentText();
    insertItem(low, name);
    setCurrentIndex(-1);
    setEditText(typed);
}

// On the closed box the arrow keys open the list instead of changing the name and the number
// behind the user's back; inside the open list they move as usual.
void ContactDropDown::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
        if (!(event->modifiers() & Qt::ControlModifier)) {
            if (count() > 0)
                showPopup();
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QComboBox::keyPressEvent(event);
}

void ContactDropDown::wheelEvent(QWheelEvent *event)
{
    event->ignore();
}

} // namespace depko
