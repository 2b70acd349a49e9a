// The game window on screen.
#include "form1.h"
