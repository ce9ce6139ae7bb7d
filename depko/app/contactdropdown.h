// SPDX-License-Identifier: MIT
#pragma once

#include <QComboBox>

namespace depko {

// The contact drop-down: an edit box for a name and a sorted list of the book's names. Only a
// pick from the open list (mouse, or arrow keys and Enter inside it) counts as choosing a
// contact: typing, Enter, Tab and leaving the box keep the typed text as it is, nothing is
// completed while typing, and the wheel does not leaf through the names.
class ContactDropDown : public QComboBox
{
    Q_OBJECT
public:
    explicit ContactDropDown(QWidget *parent = nullptr);

    // Puts the names in, sorted the way the user reads them, in one step; the typed text stays.
    void setNames(QStringList names);
    // Adds one name in its sorted place; the typed text stays.
    void addName(const QString &name);

signals:
    // The user picked the entry at `index` from the open list.
    void picked(int index);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};

} // namespace depko
