// SPDX-License-Identifier: MIT
#pragma once

#include <QString>

#include <exception>

namespace platform {

// An error that ends the command that met it; the application reports its message
// (see reportErrors in platform/widgets/errorreport.h).
class Error : public std::exception
{
public:
    explicit Error(QString message) : m_message(std::move(message)), m_what(m_message.toUtf8()) {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QString m_message;
    QByteArray m_what;
};

// The text of the error report: a period is added when the message's last character has a
// Windows-1250 code above that of '.', so "Cannot open file a.txt" gains one and
// "Cannot create file " (empty name) does not.
QString reportText(const QString &message);

} // namespace platform
