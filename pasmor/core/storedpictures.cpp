// SPDX-License-Identifier: MIT
#include "storedpictures.h"

#include <QFile>

namespace pasmor::stored {
namespace {

// A picture that cannot be read comes back empty, which its decoder refuses like any
// other bad picture.
QByteArray resource(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

} // namespace

QByteArray animationStrip()
{
    return resource(QStringLiteral(":/pasmor/animacja.bmp"));
}

QByteArray advert()
{
    return resource(QStringLiteral(":/pasmor/reklama.jpg"));
}

} // namespace pasmor::stored
