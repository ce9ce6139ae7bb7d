// SPDX-License-Identifier: MIT
#pragma once

#include "core/editorsession.h"
#include "filedialog.h"

#include <QPointer>
#include <QWidget>

class QAction;
class QFrame;
class QMenu;
class QToolButton;

namespace sygnaturki {

class EditorMemo;
class MenuToolBar;
class PanelStatusBar;
class ReplaceDialog;
class TInformacje;

// The editor window: a memo between a toolbar that drops the menus down and a status bar.
// Creating it loads the introduction text.
class TOkno : public QWidget, private MemoAccess
{
    Q_OBJECT
public:
    explicit TOkno(QWidget *parent = nullptr);
    ~TOkno() override;

    const QString &AktualnyPlik() const { return m_session.currentFile(); }
    const QString &documentFileName() const { return m_session.documentFileName(); }
    QString panelText(int panel) const;

    // Opens the file as "Otwórz" does once the dialog has given its path.
    void openFile(const QString &path);

    QFrame *ObszarPaska;
    MenuToolBar *PasekMenu;
    QToolButton *ToolButton1;
    QToolButton *ToolButton6;
    QToolButton *ToolButton2;
    QToolButton *ToolButton5;
    QToolButton *ToolButton3;
    QFrame *Ramka;
    EditorMemo *Tekst;
    PanelStatusBar *Pasek;

    QMenu *Program1;
    QMenu *ASCII1;
    QMenu *Sygnaturki1;
    QMenu *Pliki1;
    QMenu *Pomoc1;

    ReplaceDialog *Zamiana;
    FileDialog OpenDialog1{FileDialog::Kind::Open};
    FileDialog Zapisz{FileDialog::Kind::Save};

public slots:
    void FormCreate();
    void Koniec1Click();
    void ASCIIArt1Click();
    void Nowy1Click();
    void Otwrz1Click();
    void Zapisz1Click();
    void Zapiszjako1Click();
    void Jednowersowe1Click();
    void Dwuwersowe1Click();
    void Trjwersowe1Click();
    void N4Wersowe1Click();
    void N5Wersowe1Click();
    void Inne1Click();
    void Zapisz3Click();
    void Zastptekst1Click();
    void ZamianaReplace();
    void Cofnij1Click();
    void Wytnij1Click();
    void Kopiuj1Click();
    void Wklej1Click();
    void Zaznaczwszystko1Click();
    void Informacje1Click();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QByteArray memoText() const override;
    platform::TextEncoding memoEncoding() const override;
    void setMemoText(const TextFile &text) override;
    void setSecondPanel(const QString &text) override;

    void createMenus();
    void layOut();
    QToolButton *addMenuButton(int left, QMenu *menu);
    void loadCollection(CollectionIndex index);
    void showCaretStatus();

    EditorSession m_session{*this};
    // The Info window while it is shown.
    QPointer<TInformacje> m_info;
};

} // namespace sygnaturki
