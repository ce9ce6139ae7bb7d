// SPDX-License-Identifier: MIT
#pragma once

#include "platform/widgets/inputguard.h"

namespace depko {

// The message memo: a typing limit counted the way the text is sent, a line break being the
// two characters CR LF. The limit holds for everything the user brings in (typed, pasted,
// dropped, committed by an input method): what does not fit is left out, and nothing already
// in the memo is cut. The program's own changes are not limited. A limit of zero or less means
// none.
class LimitedMemo : public platform::Memo
{
    Q_OBJECT
public:
    using platform::Memo::Memo;

    int maxLength() const { return m_maxLength; }
    void setMaxLength(int limit) { m_maxLength = limit; }

    // Characters of the text with CR LF line breaks.
    int textLength() const;
    // Replaces the text (CR LF or LF line breaks); the same text again is no change.
    void setText(const QString &text);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromMimeData(const QMimeData *source) override;
    void inputMethodEvent(QInputMethodEvent *event) override;

private:
    int room() const;
    // The longest start of `text` that fits in the room left, LF counted as CR LF.
    QString fitted(QString text) const;

    int m_maxLength = 0;
};

} // namespace depko
