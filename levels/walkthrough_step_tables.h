// The table of what each step of level n's walkthrough page leaves done, as the page's
// steps.txt holds it (built in from docs/walkthroughs/levelN/steps.txt); empty for a level
// with no page.
#pragma once

#include <string>

namespace lh {

std::string walkthroughStepTable(int level);

}  // namespace lh
