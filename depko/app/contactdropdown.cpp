// SPDX-License-Identifier: MIT
#include "contactdropdown.h"

#include <QCollator>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStringListModel>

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

// Sorts with one collation key per name, so a large book sorts in n log n cheap comparisons.
// Equal names keep the order they came in.
QStringList sortedNames(const QStringList &names)
{
    const QCollator collator = nameCollator();
    std::vector<std::pair<QCollatorSortKey, qsizetype>> keys;
    keys.reserve(size_t(names.size()));
    for (qsizetype i = 0; i < names.size(); ++i)
        keys.emplace_back(collator.sortKey(names[i]), i);
    std::stable_sort(keys.begin(), keys.end(),
                     [](const auto &a, const auto &b) { return a.first.compare(b.first) < 0; });
    QStringList sorted;
    sorted.reserve(names.size());
    for (const auto &key : keys)
        sorted.append(names[key.second]);
    return sorted;
}

} // namespace

ContactDropDown::ContactDropDown(QWidget *parent)
    : QComboBox(parent), m_model(new QStringListModel(this))
{
    setModel(m_model);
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

void ContactDropDown::setNames(std::function<QStringList()> source)
{
    const QString typed = currentText();
    m_model->setStringList({});
    m_source = std::move(source);
    setCurrentIndex(-1);
    setEditText(typed);
}

void ContactDropDown::fillList()
{
    if (!m_source)
        return;
    const QStringList names = std::exchange(m_source, nullptr)();
    const QString typed = currentText();
    m_model->setStringList(sortedNames(names));
    setCurrentIndex(-1);
    setEditText(typed);
}

void ContactDropDown::addName(const QString &name)
{
    fillList();
    const QCollator collator = nameCollator();
    const QStringList &list = m_model->stringList();
    const auto place = std::upper_bound(
        list.cbegin(), list.cend(), name,
        [&collator](const QString &a, const QString &b) { return collator.compare(a, b) < 0; });
    const QString typed = currentText();
    insertItem(int(place - list.cbegin()), name);
    setCurrentIndex(-1);
    setEditText(typed);
}

void ContactDropDown::removeFirstName(const std::function<bool(const QString &)> &same)
{
    fillList();
    const QStringList &list = m_model->stringList();
    const auto found = std::find_if(list.cbegin(), list.cend(), same);
    if (found == list.cend())
        return;
    const QString typed = currentText();
    removeItem(int(found - list.cbegin()));
    setEditText(typed);
}

QStringList ContactDropDown::names()
{
    fillList();
    return m_model->stringList();
}

void ContactDropDown::showPopup()
{
    fillList();
    QComboBox::showPopup();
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
            fillList();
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
