// SPDX-License-Identifier: MIT
#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;

namespace sygnaturki {

// The modeless find-and-replace dialog. It only collects the two texts and reports button
// presses; closing hides it, so the texts are there again at the next opening. Its fields and
// buttons are made when it is first shown or reached, not with the window that owns it.
class ReplaceDialog : public QDialog
{
    Q_OBJECT
public:
    explicit ReplaceDialog(QWidget *parent = nullptr);

    QString findText() const;
    QString replaceText() const;

    QLineEdit *findEdit();
    QLineEdit *replaceEdit();
    QPushButton *findNextButton();
    QPushButton *replaceButton();
    QPushButton *replaceAllButton();
    QPushButton *closeButton();

    void setVisible(bool visible) override;

signals:
    void findNext();
    void replace();
    void replaceAll();

private:
    struct Contents
    {
        QLineEdit *findEdit;
        QLineEdit *replaceEdit;
        QPushButton *findNextButton;
        QPushButton *replaceButton;
        QPushButton *replaceAllButton;
        QPushButton *closeButton;
    };
    const Contents &contents();

    Contents m_contents{}; // all null until made
};

} // namespace sygnaturki
