// SPDX-License-Identifier: MIT
#pragma once

#include "platform/widgets/messagebox.h"

namespace alert {

class MessageView;

// The message box of a record. It never outgrows the screen's available area: a short message
// sits in the box's own label as usual; one too long for it, or with a word wider than the
// label may be, goes to a view that wraps anywhere and scrolls, so the buttons stay in sight.
// The box is at least as wide as its caption needs.
class RecordBox : public platform::MessageBox
{
    Q_OBJECT
public:
    explicit RecordBox(QWidget *parent = nullptr);

    // The view that shows the text instead of the label, or nullptr while the label does.
    MessageView *messageView() const;

    // The widest a box may be at most, its frame counted, on the box's screen.
    QSize sizeLimit() const;

    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool labelCanHold() const;
    void useView();
    int captionWidth() const;

    MessageView *m_view = nullptr;
};

} // namespace alert
