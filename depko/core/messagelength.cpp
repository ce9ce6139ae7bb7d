// SPDX-License-Identifier: MIT
#include "messagelength.h"

namespace depko {

// Works out how much of a send's character budget is used and cuts text to fit. messageLength
// charges memo, sender and a per-network sender overhead; cutMessage takes a length such as its
// cutTo.
LengthOutcome messageLength(int charBudget, QByteArrayView networkKey, int memoLength,
                            int senderLength)
{
    LengthOutcome outcome;
    outcome.remaining = charBudget - (memoLength + senderLength);
    const bool sender = senderLength > 0;
    if (networkKey == "ERA") {
        if (sender)
            outcome.remaining -= 8;
        outcome.typingLimit = sender ? 160 - senderLength - 8 : 160;
    } else if (networkKey == "PLUS") {
        if (sender)
            outcome.remaining -= 6;
        outcome.typingLimit = sender ? 1500 - senderLength - 6 : 1500;
    } else if (networkKey == "IDEA") {
        outcome.typingLimit = sender ? 640 - senderLength : 640;
    }
    // Division truncates toward zero, so an empty message gives -1 / 160 + 1 = 1, never 0.
    outcome.smsCount = (charBudget - outcome.remaining - 1) / 160 + 1;
    // ERA, memo 150, sender 5: 160 - 155 - 8 = -3, so 147 are kept.
    if (outcome.remaining < 0)
        outcome.cutTo = qMax(0, memoLength + outcome.remaining);
    return outcome;
}

QByteArray cutMessage(QByteArrayView text, int keep)
{
    if (keep <= 0)
        return {};
    if (keep >= text.size())
        return text.toByteArray();
    if (text[keep - 1] == '\r' && text[keep] == '\n')
        --keep;
    return text.first(keep).toByteArray();
}

} // namespace depko
