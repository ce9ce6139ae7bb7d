// SPDX-License-Identifier: MIT
#pragma once

#include <QProxyStyle>

namespace depko {

// The application's style with the frames and padding of a 17-pixel control cut down to what
// leaves its text whole: a caption's height, a date's eight characters. The bevels, arrows and
// colours stay the style's own. Set on those controls only.
class CompactStyle : public QProxyStyle
{
    Q_OBJECT
public:
    static constexpr int frame = 2; // a text keeps this far from the control's edges

    // Wraps a new instance of the application's style.
    CompactStyle();

    using QProxyStyle::polish;
    void polish(QWidget *widget) override;
    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
};

} // namespace depko
