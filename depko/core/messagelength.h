// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

// The character budget of one send: what is left, how many SMS the text makes, how much the
// memo may take, and where an over-long message is cut.
namespace depko {

struct LengthOutcome
{
    int remaining = 0;
    int smsCount = 1;
    std::optional<int> typingLimit; // empty: leave the memo's limit as it is
    std::optional<int> cutTo;       // characters of the memo to keep when over the budget
};

// Lengths count characters with a line break as the two characters CR LF.
LengthOutcome messageLength(int charBudget, QByteArrayView networkKey, int memoLength,
                            int senderLength);

// The first `keep` characters of a CR LF text. A cut between CR and LF drops the CR too, so the
// memo never receives a lone CR that it would turn back into a longer line break.
QByteArray cutMessage(QByteArrayView text, int keep);

} // namespace depko
