// SPDX-License-Identifier: MIT
// Reads arbitrary bytes as a contact book file, as the window does at start: no crash, no line
// holding a line break or NUL, and what is written back reads as the same book.
#include "core/contactbook.h"

#include <cstdint>
#include <cstdlib>

using depko::ContactBook;

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

// Lookups compare every earlier name; a few dozen lines show the rule without slowing the run.
constexpr qsizetype checkedLookups = 32;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    ContactBook book = ContactBook::fromBytes(bytes);
    const QList<QByteArray> lines = book.lines();
    qsizetype kept = 0;
    for (const QByteArray &line : lines) {
        check(!line.contains('\r') && !line.contains('\n') && !line.contains('\0'));
        kept += line.size();
    }
    check(kept <= bytes.size());

    const QByteArray written = book.toBytes();
    check(ContactBook::fromBytes(written).lines() == lines);
    check(written.size() == kept + 2 * lines.size());

    for (qsizetype i = 0; i < qMin(lines.size(), checkedLookups); ++i) {
        const QByteArray name = ContactBook::nameOf(lines[i]);
        const QByteArray number = ContactBook::numberOf(lines[i]);
        if (lines[i].contains('='))
            check(name + '=' + number == lines[i]);
        else
            check(name.isEmpty() && number.isEmpty());
        const qsizetype found = book.indexOf(name);
        check(found >= 0 && found <= i);
        check(book.numberFor(name) == ContactBook::numberOf(lines[found]));
    }

    // A change is written and read back in place.
    if (!lines.isEmpty()) {
        book.replace(0, ContactBook::nameOf(lines.first()), "601000111");
        book.append("Nowy", "=2");
        check(ContactBook::fromBytes(book.toBytes()).lines() == book.lines());
    }
    return 0;
}
