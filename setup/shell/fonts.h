// SPDX-License-Identifier: MIT
// Free fonts standing in for the ones the installer's form names.
#pragma once

// The form asks for its fonts by name; these substitutions pick a free font of close
// widths for each, so that the texts fit their labels as they were laid out.
void InstallSetupFontSubstitutions();
