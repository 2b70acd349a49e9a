// SPDX-License-Identifier: MIT
// The web page's program until its front end comes: it only says that it started, so that the
// page has something to load.
#include <cstdio>

int main() {
    std::puts("Emberquiver web: started");
    return 0;
}
