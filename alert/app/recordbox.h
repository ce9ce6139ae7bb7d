// SPDX-License-Identifier: MIT
#pragma once

#include "platform/widgets/messagebox.h"

class QDialogButtonBox;
class QLabel;

namespace alert {

class MessageView;

// The message box of a record. It never outgrows the screen's available area and stands in its
// middle: a short message sits in the box's own label as usual; one too long for it, or with a
// word wider than the label may be, goes to a view that wraps anywhere and scrolls, so the
// buttons stay in sight. The box is as wide as its caption needs where the screen has the room;
// a caption that can't fit is shown cut short inside the box, and whole in the title bar.
class RecordBox : public platform::MessageBox
{
    Q_OBJECT
public:
    explicit RecordBox(QWidget *parent = nullptr);

    // The view that shows the text instead of the label, or nullptr while the label does.
    MessageView *messageView() const;
    // The caption inside the box, or nullptr while the title bar has room for it.
    QLabel *captionLabel() const;

    // The widest and tallest a box may be, its frame counted, on the box's screen.
    QSize sizeLimit() const;

    void setVisible(bool visible) override;

protected:
    bool event(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QLabel *textLabel() const;
    QLabel *iconLabel() const;
    QDialogButtonBox *buttonBox() const;
    bool labelCanHold() const;
    void useView();
    void showCaption();
    int captionWidth() const;
    void sizeView();
    void keepWithinLimit();
    void centre();

    MessageView *m_view = nullptr;
    QLabel *m_caption = nullptr;
};

} // namespace alert
