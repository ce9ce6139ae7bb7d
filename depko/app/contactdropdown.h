// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>
#include <QStringList>

#include <functional>

class QStringListModel;

namespace depko {

// The contact drop-down: an edit box for a name and a sorted list of the book's names. Only a
// pick from the open list (mouse, or arrow keys and Enter inside it) counts as choosing a
// contact: typing, Enter, Tab and leaving the box keep the typed text as it is, nothing is
// completed while typing, and the wheel does not leaf through the names.
//
// The names are sorted into the list when it is first needed (opened, asked for, a name added
// or removed), so a large book costs nothing before the window is shown.
class ContactDropDown : public QComboBox
{
    Q_OBJECT
public:
    explicit ContactDropDown(QWidget *parent = nullptr);

    // Replaces the names with those `source` gives when the list is first needed; the typed
    // text stays.
    void setNames(std::function<QStringList()> source);
    // Adds one name after every name that sorts equal to it; the typed text stays.
    void addName(const QString &name);
    // Removes the first entry, in list order, that `same` accepts; the typed text stays.
    void removeFirstName(const std::function<bool(const QString &)> &same);
    // The entries in list order.
    QStringList names();

    void showPopup() override;

signals:
    // The user picked the entry at `index` from the open list.
    void picked(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void fillList();

    QStringListModel *m_model;
    std::function<QStringList()> m_source; // names not yet sorted into the list
};

} // namespace depko
