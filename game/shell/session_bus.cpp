// SPDX-License-Identifier: MIT
// An address the bus library turns down at once, set only when there is no bus at all.
#include "session_bus.h"

#include <QByteArray>
#include <QtGlobal>

void AvoidSessionBusAutolaunch() {
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) qputenv("DBUS_SESSION_BUS_ADDRESS", QByteArray("disabled:"));
}
