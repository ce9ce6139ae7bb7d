// SPDX-License-Identifier: MIT
#include "platform/testing/accessibility.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

using Build = void (*)(QVBoxLayout *);

// One row of the table below. The builder fills the layout of a fresh window, and the test then
// expects exactly these problems, in this order; an empty list means the window must give no
// report.
struct Case
{
    const char *name;
    Build build;
    QStringList problems; // after the window's own part of each path
};

// A solid picture that gives a button or label something to show but no text to be read out. A
// pixmap needs the application object, so call this from a builder or a test, not while the table
// itself is set up.
QPixmap picture()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::red);
    return pixmap;
}

// The builders capture nothing, so they convert to plain function pointers. They make widgets
// without a parent, and adding those to the layout hands them to the window, which deletes them.
const Case cases[] = {
    {"captioned button", [](QVBoxLayout *l) { l->addWidget(new QPushButton(u"Zapisz"_s)); }, {}},
    {"button with a picture alone",
     [](QVBoxLayout *l) {
         auto *button = new QPushButton;
         button->setIcon(picture());
         l->addWidget(button);
     },
     {u"QPushButton (Button): no name"_s}},
    {"picture button named for readers",
     [](QVBoxLayout *l) {
         auto *button = new QPushButton;
         button->setIcon(picture());
         button->setAccessibleName(u"Wyślij email"_s);
         l->addWidget(button);
     },
     {}},
    {"field with its label as buddy",
     [](QVBoxLayout *l) {
         auto *label = new QLabel(u"&Telefon:"_s);
         auto *field = new QLineEdit;
         // The buddy link is what names the field. Two rows down, the same kind of pair without it
         // is reported.
         label->setBuddy(field);
         l->addWidget(label);
         l->addWidget(field);
     },
     {}},
    {"field beside a label that is not its buddy",
     [](QVBoxLayout *l) {
         l->addWidget(new QLabel(u"Od:"_s));
         l->addWidget(new QLineEdit);
     },
     {u"QLineEdit (EditableText): no name"_s}},
    {"editable box whose edit part has no name",
     [](QVBoxLayout *l) {
         auto *box = new QComboBox;
         box->setEditable(true);
         box->addItems({u"czarny"_s, u"biały"_s});
         // This names the box alone. The edit part inside is a separate element, so the expected
         // path has one more step.
         box->setAccessibleName(u"Kolor tła"_s);
         l->addWidget(box);
     },
     {u"QComboBox (ComboBox) > QLineEdit (EditableText): no name"_s}},
    {"picture that acts as a link",
     [](QVBoxLayout *l) {
         auto *link = new QLabel;
         link->setPixmap(picture());
         // Only the cursor sets this label apart from the plain picture of the next row, and it
         // brings two problems, the role before the name.
         link->setCursor(Qt::PointingHandCursor);
         l->addWidget(link);
     },
     {u"QLabel (Graphic): no role a user can act on"_s, u"QLabel (Graphic): no name"_s}},
    {"plain picture",
     [](QVBoxLayout *l) {
         auto *label = new QLabel;
         label->setPixmap(picture());
         l->addWidget(label);
     },
     {}},
    {"hidden field",
     [](QVBoxLayout *l) {
         auto *field = new QLineEdit;
         l->addWidget(field);
         // Hidden explicitly, the field stays hidden when the window is shown, so its missing name
         // must not count.
         field->hide();
     },
     {}},
    {"named editor with scroll bars",
     [](QVBoxLayout *l) {
         // Lines of 400 letters without wrapping, 200 of them, overflow both ways, so both scroll
         // bars appear; neither may be reported.
         auto *editor = new QPlainTextEdit(QString(400, u'x') + u"\n"_s.repeated(200));
         editor->setLineWrapMode(QPlainTextEdit::NoWrap);
         editor->setAccessibleName(u"Podpis"_s);
         l->addWidget(editor);
     },
     {}},
    {"editor without a name",
     [](QVBoxLayout *l) { l->addWidget(new QPlainTextEdit(u"tekst"_s)); },
     {u"QPlainTextEdit (EditableText): no name"_s}},
    {"tabs, boxes and lists with their texts",
     [](QVBoxLayout *l) {
         auto *tabs = new QTabWidget;
         tabs->addTab(new QCheckBox(u"Zawsze"_s), u"Jeden"_s);
         tabs->addTab(new QWidget, u"Dwa"_s);
         l->addWidget(tabs);
         auto *list = new QListWidget;
         list->addItems({u"Ala"_s, u"Ola"_s});
         list->setAccessibleName(u"Kontakty"_s);
         l->addWidget(list);
     },
     {}},
    {"list item with no text",
     [](QVBoxLayout *l) {
         auto *list = new QListWidget;
         // Only the second item lacks a text. It is no widget of its own, so its path says
         // "(part)".
         list->addItems({u"Ala"_s, QString()});
         list->setAccessibleName(u"Kontakty"_s);
         l->addWidget(list);
     },
     {u"QListWidget (List) > (part) (ListItem): no name"_s}},
};

} // namespace

class TestAccessibility : public QObject
{
    Q_OBJECT
private slots:
    void reportsInteractiveElementsWithoutRoleOrName_data()
    {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(cases)); ++i)
            QTest::newRow(cases[i].name) << i;
    }

    void reportsInteractiveElementsWithoutRoleOrName()
    {
        QFETCH(int, index);
        const Case &c = cases[index];
        QWidget window;
        window.setObjectName(u"okno"_s);
        window.setWindowTitle(u"Okno"_s);
        // The layout is installed on the window before the builder runs, so each added widget
        // becomes the window's child at once.
        c.build(new QVBoxLayout(&window));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        QStringList expected;
        // For the unnamed field this gives: QWidget "okno" (Client) > QLineEdit (EditableText): no
        // name.
        for (const QString &problem : c.problems)
            expected.append(u"QWidget \"okno\" (Client) > "_s + problem);
        QCOMPARE(platform::testing::accessibilityProblems(&window), expected);
    }

    void walksMenusTheirItemsAndSeparators()
    {
        QMenu menu;
        menu.addAction(u"Otwórz"_s);
        menu.addSeparator();
        // The separator above has no text either, but only this action, with a picture and an
        // empty text, may be reported.
        QAction *unnamed = menu.addAction(picture(), QString());
        menu.popup(QPoint(0, 0));
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        QCOMPARE(platform::testing::accessibilityProblems(&menu),
                 QStringList{u"QMenu (PopupMenu) > QAction (MenuItem): no name"_s});
        // The menu is still open, so the second walk must see the new text and not a remembered
        // result.
        unnamed->setText(u"Zapisz"_s);
        QCOMPARE(platform::testing::accessibilityProblems(&menu), QStringList());
    }
};

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
