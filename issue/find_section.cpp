/*
 * Scans the Sections in table order; the first exact, case-sensitive key match wins.
 */
#include "issue/content.h"

namespace zx {

const Section* findSection(const IssueCatalogue& issue, char key) {
    for (int i = 0; i < issue.sectionCount; ++i)
        if (issue.sections[i]->key == key) return issue.sections[i];
    return nullptr;
}

} // namespace zx
