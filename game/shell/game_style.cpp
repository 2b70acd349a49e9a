// SPDX-License-Identifier: MIT
// A menu bar makes, as it is built, the button that would show the menus it has no room
// for, with the style's icon for it; the game's two menus always have room. That icon is a
// picture file whose format Qt finds by loading every image plugin (three libraries and a
// JPEG decoder at start). The style below draws exactly as the platform's, with no icon
// for that button.
#include "game_style.h"

#include <QApplication>
#include <QIcon>
#include <QProxyStyle>

namespace {
class GameStyle : public QProxyStyle {
public:
    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const override {
        if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) return {};
        return QProxyStyle::standardIcon(icon, option, widget);
    }
};
}  // namespace

void UseGameStyle() { QApplication::setStyle(new GameStyle); }  // the application owns it
