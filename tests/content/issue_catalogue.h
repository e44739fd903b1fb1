// issue/catalogue.txt as the content compiler reads it, for tests of the
// stored texts against the structure and titles.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "tools/catalogue_file.h"
#include "tools/source_file.h"

namespace zx {

inline const Catalogue& theCatalogue() {
    static const Catalogue catalogue = [] {
        Catalogue c;
        std::string text;
        Diagnostics d;
        if (!readWholeFile(ZX_CATALOGUE_PATH, text) || !parseCatalogue(ZX_CATALOGUE_PATH, text, c, d))
            ADD_FAILURE() << "issue/catalogue.txt cannot be read";
        return c;
    }();
    return catalogue;
}

} // namespace zx
