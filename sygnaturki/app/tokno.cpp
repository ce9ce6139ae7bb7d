// SPDX-License-Identifier: MIT
#include "tokno.h"

#include "core/replacerule.h"
#include "core/signaturecheck.h"
#include "core/windowlayout.h"
#include "editormemo.h"
#include "menubutton.h"
#include "menutoolbar.h"
#include "panelstatusbar.h"
#include "replacedialog.h"
#include "tinformacje.h"

#include "platform/cp1250.h"
#include "platform/widgets/errorreport.h"
#include "platform/widgets/fonts.h"
#include "platform/widgets/messagebox.h"
#include "platform/widgets/placement.h"

#include <QFrame>
#include <QMenu>
#include <QScreen>
#include <QTextBlock>
#include <QToolButton>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace sygnaturki {
namespace {

// Joins the editor's menus, memo, status bar and dialogs to an EditorSession, which does the work
// on files. Menu items call the slots of TOkno; those that load or save pass the request to the
// session, and the session reaches the memo and the second status panel through the private
// MemoAccess overrides. Editing commands go straight to the memo. Caret moves and text changes
// refresh the third panel, so the signature check follows each edit. The widgets and menus must be
// complete before FormCreate() starts the session, which is the constructor's last step.
QAction *addItem(QMenu *menu, const QString &name, const QString &caption, TOkno *window,
                 void (TOkno::*handler)())
{
    QAction *item = menu->addAction(caption);
    item->setObjectName(name);
    QObject::connect(item, &QAction::triggered, window, handler);
    return item;
}

void addSeparator(QMenu *menu, const QString &name)
{
    menu->addSeparator()->setObjectName(name);
}

QMenu *newMenu(QWidget *parent, const QString &name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    return menu;
}

// The message dialog of the replace command: centred on the screen, not the window's report.
void showMessageDialog(const QString &message)
{
    platform::MessageBox box(QMessageBox::Critical, u"Error"_s, message, QMessageBox::Ok);
    // Sized before it is placed, so the whole box, not a first guess of it, is centred.
    box.adjustSize();
    // Works from the centres: with the screen's at (960, 540) and the box's own at (200, 75), the
    // top-left corner goes to (760, 465).
    if (const QScreen *screen = box.screen())
        box.move(screen->availableGeometry().center() - box.rect().center());
    box.exec();
}

} // namespace

// The initialisers run in the order of the class declaration, so ObszarPaska has to be declared
// before PasekMenu, which takes it as its parent. The ToolButton pointers are not set here; they
// hold nothing usable until the addMenuButton() calls below.
TOkno::TOkno(QWidget *parent)
    : QWidget(parent), ObszarPaska(new QFrame(this)), PasekMenu(new MenuToolBar(ObszarPaska)),
      Ramka(new QFrame(this)), Tekst(new EditorMemo(this)),
      Pasek(new PanelStatusBar(statusFirstPanelWidth, statusSecondPanelWidth, this)),
      Program1(newMenu(this, u"Program1"_s, u"&Program"_s)),
      ASCII1(newMenu(this, u"ASCII1"_s, u"&ASCII"_s)),
      Sygnaturki1(newMenu(this, u"Sygnaturki1"_s, u"&Dorezeduva"_s)),
      Pliki1(newMenu(this, u"Pliki1"_s, u"Tekst"_s)),
      Pomoc1(newMenu(this, u"Pomoc1"_s, u"P&omoc"_s)), Zamiana(new ReplaceDialog(this))
{
    setObjectName(u"Okno"_s);
    setWindowTitle(u"ASCII Edytor"_s);
    setFont(platform::windowFont());
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);

    ObszarPaska->setObjectName(u"ObszarPaska"_s);
    // The band's grip in the margin left of the toolbar.
    auto *bandGrip = new QFrame(ObszarPaska);
    bandGrip->setFrameStyle(QFrame::Panel | QFrame::Raised);
    bandGrip->setGeometry(4, 3, 3, 19);
    PasekMenu->setObjectName(u"PasekMenu"_s);
    Ramka->setObjectName(u"Ramka"_s);
    Ramka->setFrameStyle(QFrame::Panel | QFrame::Raised);
    Tekst->setObjectName(u"Tekst"_s);
    Tekst->setAccessibleName(u"Tekst"_s);
    Pasek->setObjectName(u"Pasek"_s);
    Tekst->setPlainText(initialMemoText);
    Pasek->setPanelText(0, firstPanelText);
    Pasek->setPanelText(1, initialSecondPanelText);

    createMenus();
    // The numbers in the button names do not follow the positions: ToolButton6 takes index 1 and
    // ToolButton5 index 3.
    ToolButton1 = addMenuButton(menuButtonLefts[0], Program1);
    ToolButton6 = addMenuButton(menuButtonLefts[1], ASCII1);
    ToolButton2 = addMenuButton(menuButtonLefts[2], Sygnaturki1);
    ToolButton5 = addMenuButton(menuButtonLefts[3], Pliki1);
    ToolButton3 = addMenuButton(menuButtonLefts[4], Pomoc1);
    ToolButton1->setObjectName(u"ToolButton1"_s);
    ToolButton6->setObjectName(u"ToolButton6"_s);
    ToolButton2->setObjectName(u"ToolButton2"_s);
    ToolButton5->setObjectName(u"ToolButton5"_s);
    ToolButton3->setObjectName(u"ToolButton3"_s);

    // Both signals are needed: deleting the character after the caret changes the text but leaves
    // the caret where it was, while an arrow key does the opposite.
    connect(Tekst, &QPlainTextEdit::cursorPositionChanged, this, &TOkno::showCaretStatus);
    connect(Tekst, &QPlainTextEdit::textChanged, this, &TOkno::showCaretStatus);
    // The starting text was set before the connections were made, so the panel is filled once by
    // hand.
    showCaretStatus();

    connect(Zamiana, &ReplaceDialog::replace, this, &TOkno::ZamianaReplace);
    connect(Zamiana, &ReplaceDialog::replaceAll, this, &TOkno::ZamianaReplace);

    resize(designedClientSize);
    platform::placeOnScreen(this, designedWindowPosition);
    // A hidden widget gets its resize event when it is shown, so the controls are laid out here
    // without waiting for it.
    layOut();
    Tekst->setFocus();
    // Last, because starting the session may already write to the memo and the panels.
    FormCreate();
}

// The members, m_session among them, are destroyed before the QWidget base deletes the child
// widgets, so the memo outlives the session that works on it.
TOkno::~TOkno() = default;

void TOkno::createMenus()
{
    addItem(Program1, u"Koniec1"_s, u"Koniec"_s, this, &TOkno::Koniec1Click);

    addItem(ASCII1, u"ASCIIArt1"_s, u"ASCII Art"_s, this, &TOkno::ASCIIArt1Click);
    addSeparator(ASCII1, u"N4"_s);
    addItem(ASCII1, u"Nowy1"_s, u"Nowy"_s, this, &TOkno::Nowy1Click);
    addItem(ASCII1, u"Otwrz1"_s, u"Otwórz"_s, this, &TOkno::Otwrz1Click);
    addSeparator(ASCII1, u"N5"_s);
    // The item Zapisz2 runs Zapisz1Click(), which saves the document; Zapisz3, further down, saves
    // the collection. The member called plainly Zapisz is the save dialog.
    addItem(ASCII1, u"Zapisz2"_s, u"Zapisz"_s, this, &TOkno::Zapisz1Click);
    addItem(ASCII1, u"Zapiszjako1"_s, u"Zapisz jako..."_s, this, &TOkno::Zapiszjako1Click);

    // Name and caption come from the row of the collections table at this index. The handler is
    // given separately and has to load the same index, or the caption would promise another
    // collection.
    const auto collection = [this](CollectionIndex index, void (TOkno::*handler)()) {
        const Collection &row = collections[index];
        addItem(Sygnaturki1, row.menuItem, row.caption, this, handler);
    };
    collection(Syg1, &TOkno::Jednowersowe1Click);
    collection(Syg2, &TOkno::Dwuwersowe1Click);
    collection(Syg3, &TOkno::Trjwersowe1Click);
    collection(Syg4, &TOkno::N4Wersowe1Click);
    collection(Syg5, &TOkno::N5Wersowe1Click);
    addSeparator(Sygnaturki1, u"N1"_s);
    collection(Inne, &TOkno::Inne1Click);
    addSeparator(Sygnaturki1, u"N3"_s);
    addItem(Sygnaturki1, u"Zapisz3"_s, u"Zapisz"_s, this, &TOkno::Zapisz3Click);

    addItem(Pliki1, u"Zastptekst1"_s, u"Z&astąp tekst"_s, this, &TOkno::Zastptekst1Click);
    addSeparator(Pliki1, u"N2"_s);
    addItem(Pliki1, u"Cofnij1"_s, u"Cofnij"_s, this, &TOkno::Cofnij1Click);
    addSeparator(Pliki1, u"N7"_s);
    addItem(Pliki1, u"Wytnij1"_s, u"Wytnij"_s, this, &TOkno::Wytnij1Click);
    addItem(Pliki1, u"Kopiuj1"_s, u"Kopiuj"_s, this, &TOkno::Kopiuj1Click);
    addItem(Pliki1, u"Wklej1"_s, u"Wklej"_s, this, &TOkno::Wklej1Click);
    addSeparator(Pliki1, u"N6"_s);
    addItem(Pliki1, u"Zaznaczwszystko1"_s, u"Zaznacz wszystko"_s, this,
            &TOkno::Zaznaczwszystko1Click);

    addItem(Pomoc1, u"Informacje1"_s, u"Informacje"_s, this, &TOkno::Informacje1Click);
}

QToolButton *TOkno::addMenuButton(int left, QMenu *menu)
{
    return PasekMenu->addMenu(menu, QRect(QPoint(left, 0), menuButtonSize));
}

void TOkno::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layOut();
}

void TOkno::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    // The Info window is modal: minimised alone, it would leave the editor taking no input.
    // Window managers minimise it with the editor, as it is transient for it; should one
    // minimise it alone anyway, activating the editor brings it back.
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && m_info &&
        (m_info->windowState() & Qt::WindowMinimized)) {
        // Clears the minimised bit alone, so a state such as maximised is kept.
        m_info->setWindowState(m_info->windowState() & ~Qt::WindowMinimized);
        m_info->show();
        m_info->raise();
        m_info->activateWindow();
    }
}

void TOkno::showCaretStatus()
{
    const QTextCursor caret = Tekst->textCursor();
    const QTextDocument *doc = Tekst->document();
    const SignatureStatus status = signatureStatus(
        doc->blockCount(),
        [doc](qsizetype line) { return doc->findBlockByNumber(int(line)).text(); },
        caret.blockNumber(), caret.positionInBlock());
    Pasek->setPanelText(2, signatureStatusText(status, Tekst->encoding()));
}

void TOkno::layOut()
{
    // The toolbar is a child of ObszarPaska, so its rectangle is relative to that band; the other
    // rectangles are relative to the window.
    const EditorLayout layout = editorLayout(size());
    ObszarPaska->setGeometry(layout.controlBar);
    PasekMenu->setGeometry(layout.toolBar);
    Ramka->setGeometry(layout.frame);
    Tekst->setGeometry(layout.memo);
    Pasek->setGeometry(layout.statusBar);
}

QString TOkno::panelText(int panel) const
{
    return Pasek->panelText(panel);
}

QByteArray TOkno::memoText() const
{
    return Tekst->memoText();
}

platform::TextEncoding TOkno::memoEncoding() const
{
    return Tekst->encoding();
}

void TOkno::setMemoText(const TextFile &text)
{
    // The encoding travels with the text, so that memoEncoding() and the search in
    // ZamianaReplace() go by the file just loaded.
    Tekst->setMemoText(text.text, text.encoding);
}

void TOkno::setSecondPanel(const QString &text)
{
    Pasek->setPanelText(1, text);
}

void TOkno::FormCreate()
{
    // Session calls that load or save are wrapped in reportErrors() throughout this class;
    // newDocument() is called without it.
    platform::reportErrors([this] { m_session.startUp(); });
}

void TOkno::Koniec1Click()
{
    close();
}

void TOkno::loadCollection(CollectionIndex index)
{
    // One index picks the same table row here as in createMenus(), which keeps each menu item and
    // its collection together.
    platform::reportErrors([this, index] { m_session.loadCollection(collections[index]); });
}

void TOkno::ASCIIArt1Click()
{
    loadCollection(AsciiArt);
}

void TOkno::Jednowersowe1Click()
{
    loadCollection(Syg1);
}

void TOkno::Dwuwersowe1Click()
{
    loadCollection(Syg2);
}

void TOkno::Trjwersowe1Click()
{
    loadCollection(Syg3);
}

void TOkno::N4Wersowe1Click()
{
    loadCollection(Syg4);
}

void TOkno::N5Wersowe1Click()
{
    loadCollection(Syg5);
}

void TOkno::Inne1Click()
{
    loadCollection(Inne);
}

void TOkno::Zapisz3Click()
{
    platform::reportErrors([this] { m_session.saveCollection(); });
}

void TOkno::Nowy1Click()
{
    m_session.newDocument();
}

void TOkno::Otwrz1Click()
{
    // When the dialog returns false nothing has been touched yet, and the current document stays
    // as it is.
    if (!OpenDialog1.execute(this))
        return;
    openFile(OpenDialog1.fileName);
}

void TOkno::openFile(const QString &path)
{
    platform::reportErrors([this, &path] { m_session.open(path); });
}

void TOkno::Zapisz1Click()
{
    // A document without a file name has nowhere to be saved, so the command turns into "Zapisz
    // jako...", where the user can still back out.
    if (m_session.documentFileName().isEmpty()) {
        Zapiszjako1Click();
        return;
    }
    platform::reportErrors([this] { m_session.save(); });
}

void TOkno::Zapiszjako1Click()
{
    // The dialog object lives as long as the window and keeps its last name, so the name is set
    // afresh from the current document each time.
    Zapisz.fileName = m_session.documentFileName();
    if (!Zapisz.execute(this))
        return;
    platform::reportErrors([this] { m_session.saveAs(Zapisz.fileName); });
}

void TOkno::Zastptekst1Click()
{
    // The dialog is modeless and may already be open behind the editor; show() alone would then
    // change nothing, so it is also raised and activated.
    Zamiana->show();
    Zamiana->raise();
    Zamiana->activateWindow();
}

void TOkno::ZamianaReplace()
{
    const QString find = Zamiana->findText();
    // Both sides of a comparison must be of one kind. A Windows-1250 memo is searched as bytes,
    // with the wanted text converted to the same code page; a memo in another encoding is searched
    // as a string. Either way the result is a range in the memo, or empty when there is no match.
    const std::optional<MemoRange> match =
        Tekst->encoding() == platform::TextEncoding::Cp1250
            ? firstOccurrence(Tekst->memoText(), platform::toCp1250(find))
            : firstOccurrence(Tekst->memoString(), find);
    if (!match) {
        // The message gets the text read at the start of this call, so it names exactly what was
        // searched for, and the memo is left unchanged.
        showMessageDialog(notFoundMessage(find));
        return;
    }
    Tekst->replaceRangeWithoutUndo(*match, Zamiana->replaceText());
}

void TOkno::Cofnij1Click()
{
    Tekst->undoLastEdit();
}

void TOkno::Wytnij1Click()
{
    Tekst->cut();
}

void TOkno::Kopiuj1Click()
{
    Tekst->copy();
}

void TOkno::Wklej1Click()
{
    Tekst->paste();
}

void TOkno::Zaznaczwszystko1Click()
{
    Tekst->selectAll();
}

void TOkno::Informacje1Click()
{
    // A fresh window each time, transient for the editor so that window managers minimise and
    // raise the two together; leaving this scope destroys it once its modal showing ended.
    TInformacje Informacje(this);
    // Set before exec(), because changeEvent() needs the pointer while the modal loop runs. As a
    // QPointer it turns null by itself when the window is destroyed at the end of this scope, so
    // nothing has to reset it.
    m_info = &Informacje;
    Informacje.exec();
}

} // namespace sygnaturki
