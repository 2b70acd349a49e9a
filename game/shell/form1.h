// The game window on screen: widgets that mirror the core's controls.
#pragma once
