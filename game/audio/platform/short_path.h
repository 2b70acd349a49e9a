// The short form of a path on this platform. Linux paths have no short form: the path
// stands for itself when the file exists, and a missing file fails as it would elsewhere.
#pragma once
#include "core/ports.h"

class ExistingPathShortPath : public ShortPathService {
public:
    std::string ShortPath(const std::string& path) override;
};
