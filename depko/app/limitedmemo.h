// SPDX-License-Identifier: MIT
#pragma once

#include "platform/widgets/inputguard.h"

namespace depko {

// The message memo: a typing limit counted the way the text is sent, a line break being the
// two characters CR LF. The limit holds for typing and pasting; the program's own changes are
// not limited. A limit of zero or less means none.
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

private:
    int room() const;

    int m_maxLength = 0;
};

} // namespace depko
