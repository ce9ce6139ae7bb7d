// SPDX-License-Identifier: MIT
#pragma once

#include <QAccessible>
#include <QAccessibleInterface>
#include <QMetaEnum>
#include <QSet>
#include <QStringList>
#include <QWidget>

namespace platform::testing {

// What a screen reader needs of every element a user can act on: a role that says what it is
// and a name that says which one it is. Walks the accessibility tree of `window` (hidden parts
// left out) and returns one line per interactive element that lacks either, naming where it is:
// 'TOkno "okno" (Client) > QPlainTextEdit (EditableText): no name'. Interactive are the elements
// whose role is one of acting (buttons, edits, boxes, list and menu items, ...), those that take
// the keyboard focus or offer actions, and widgets that show the pointing hand as they would a
// link. An empty list means the window passes.
inline QStringList accessibilityProblems(QWidget *window);

namespace accessibility_detail {

using namespace Qt::StringLiterals;

inline const QSet<QAccessible::Role> &actingRoles()
{
    static const QSet<QAccessible::Role> roles = {
        QAccessible::PushButton, QAccessible::CheckBox,       QAccessible::RadioButton,
        QAccessible::ComboBox,   QAccessible::EditableText,   QAccessible::SpinBox,
        QAccessible::Slider,     QAccessible::Dial,           QAccessible::ListItem,
        QAccessible::TreeItem,   QAccessible::MenuItem,       QAccessible::PageTab,
        QAccessible::ButtonMenu, QAccessible::ButtonDropDown, QAccessible::ButtonDropGrid,
        QAccessible::Link,       QAccessible::HotkeyField,    QAccessible::Cell,
        QAccessible::List,       QAccessible::Tree,           QAccessible::Table,
        QAccessible::MenuBar,    QAccessible::PopupMenu,      QAccessible::Document,
        QAccessible::Terminal,   QAccessible::ColorChooser};
    return roles;
}

// Roles that say nothing of what a user can do with the element.
inline bool saysNothing(QAccessible::Role role)
{
    switch (role) {
    case QAccessible::NoRole:
    case QAccessible::Client:
    case QAccessible::Pane:
    case QAccessible::Grouping:
    case QAccessible::Graphic:
    case QAccessible::Window:
    case QAccessible::Border:
    case QAccessible::Whitespace:
    case QAccessible::Separator:
        return true;
    default:
        return false;
    }
}

inline QString roleName(QAccessible::Role role)
{
    const char *key = QMetaEnum::fromType<QAccessible::Role>().valueToKey(role);
    return key ? QString::fromLatin1(key) : QString::number(role);
}

inline QString describe(QAccessibleInterface *element)
{
    QString text;
    if (QObject *object = element->object()) {
        text = QString::fromLatin1(object->metaObject()->className());
        if (!object->objectName().isEmpty())
            text += u" \""_s + object->objectName() + u'"';
    } else {
        text = u"(part)"_s;
    }
    return text + u" ("_s + roleName(element->role()) + u')';
}

// Named by what they hold: a menu bar by its menus, a scroll bar by the view it moves.
inline bool namedByParts(QAccessible::Role role)
{
    return role == QAccessible::MenuBar || role == QAccessible::PopupMenu ||
           role == QAccessible::ScrollBar;
}

inline bool isInteractive(QAccessibleInterface *element)
{
    if (element->role() == QAccessible::ScrollBar)
        return false;
    if (actingRoles().contains(element->role()))
        return true;
    // A focusable frame around acting parts (a tab widget, a scroll area) is reached through them.
    if (element->state().focusable)
        return !(saysNothing(element->role()) && element->childCount() > 0);
    if (QAccessibleActionInterface *actions = element->actionInterface();
        actions && !actions->actionNames().isEmpty())
        return true;
    const auto *widget = qobject_cast<const QWidget *>(element->object());
    return widget && widget->testAttribute(Qt::WA_SetCursor) &&
           widget->cursor().shape() == Qt::PointingHandCursor;
}

inline void walk(QAccessibleInterface *element, const QString &path, int depth,
                 QStringList &problems)
{
    if (!element || !element->isValid() || depth > 64 || element->state().invisible)
        return;
    const QString here = path.isEmpty() ? describe(element) : path + u" > "_s + describe(element);
    if (depth > 0 && isInteractive(element)) {
        if (saysNothing(element->role()))
            problems.append(here + u": no role a user can act on"_s);
        if (!namedByParts(element->role()) && element->text(QAccessible::Name).trimmed().isEmpty())
            problems.append(here + u": no name"_s);
    }
    for (int i = 0; i < element->childCount(); ++i)
        walk(element->child(i), here, depth + 1, problems);
}

} // namespace accessibility_detail

inline QStringList accessibilityProblems(QWidget *window)
{
    QStringList problems;
    accessibility_detail::walk(QAccessible::queryAccessibleInterface(window), QString(), 0,
                               problems);
    return problems;
}

} // namespace platform::testing
