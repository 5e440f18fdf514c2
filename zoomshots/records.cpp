#include "records.h"

namespace lh::zs {

using K = LabelAction::Kind;

LabelAction skip(int flag, std::string label, Otherwise otherwise) {
    return skip(std::vector<Jump>{{flag, std::move(label)}}, otherwise);
}

LabelAction skip(std::vector<Jump> jumps, Otherwise otherwise) {
    LabelAction a;
    a.kind = K::Skip;
    a.jumps = std::move(jumps);
    a.otherwise = otherwise;
    return a;
}

LabelAction skipShowingGroup(int flag, std::string label, std::vector<FlagChild> group) {
    LabelAction a = skip(flag, std::move(label), Otherwise::ShowGroup);
    a.group = std::move(group);
    return a;
}

LabelAction replay(int flag, std::string label) {
    LabelAction a;
    a.kind = K::Replay;
    a.jumps = {{flag, std::move(label)}};
    return a;
}

LabelAction mark(int flag, bool leaveInner) {
    LabelAction a;
    a.kind = K::Mark;
    a.flag = flag;
    a.leaveInner = leaveInner;
    return a;
}

LabelAction lock(bool leaveInner) {
    LabelAction a;
    a.kind = K::Lock;
    a.leaveInner = leaveInner;
    return a;
}

LabelAction continueIf(int flag) {
    LabelAction a;
    a.kind = K::ContinueIf;
    a.flag = flag;
    return a;
}

LabelAction settle(std::vector<int> items, std::optional<SettleExtra> extra) {
    LabelAction a;
    a.kind = K::Settle;
    a.items = std::move(items);
    a.extra = std::move(extra);
    return a;
}

LabelAction closeAfter(int flag, int delayMs) {
    LabelAction a;
    a.kind = K::CloseAfter;
    a.flag = flag;
    a.delayMs = delayMs;
    return a;
}

LabelAction look(int flag) {
    LabelAction a;
    a.kind = K::Look;
    a.flag = flag;
    return a;
}

LabelAction custom(std::function<void(ZoomHost&, const ClipPtr&, const std::string&)> fn) {
    LabelAction a;
    a.kind = K::Custom;
    a.custom = std::move(fn);
    return a;
}

LabelAction withClues(std::vector<FlagChild> clues, LabelAction action) {
    action.clues = std::move(clues);
    return action;
}

}  // namespace lh::zs
