// SPDX-License-Identifier: MIT
#pragma once

#include <QPushButton>

namespace depko {

// A button that Return and Enter press when it has the focus, as Space does.
class PushButton : public QPushButton
{
    Q_OBJECT
public:
    using QPushButton::QPushButton;

protected:
    void keyPressEvent(QKeyEvent *event) override;
};

} // namespace depko
