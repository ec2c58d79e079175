#pragma once
#include <array>

// The six option lists of the body-condition text: the dialog that ticks
// them (TpfzkForm) and the editor of one list (TpflxForm) share this table.
namespace bodyoptions {

// One option list: its table, its group in the dialog and its limits in the
// option-list editor.
struct OptionList {
    int lbbh;            // 1..6, in this order
    const char* table;   // the list's table, column [名称]
    const char* caption; // the group's caption and the editor's caption
    const char* prefix;  // the group's line in the composed text
    int controls;        // controls of the group = the most options (zdzl)
    int maxChars;        // the most double-byte characters of an option (zdzs)
};

inline const std::array<OptionList, 6>& optionLists() {
    static const std::array<OptionList, 6> lists = {{
        {1, "皮肤之类型", "体质类型", "体质类型：", 7, 3},
        {2, "皮肤之观察", "身体观察", "身体观察：", 15, 5},
        {3, "皮肤之面疮", "医生诊断情况", "医生诊断情况：", 10, 5},
        {4, "皮肤之皱纹", "颈椎腰椎情况", "颈椎腰椎情况：", 8, 7},
        {5, "皮肤之毛孔", "血压血脂情况", "血压血脂情况：", 4, 7},
        {6, "皮肤之过敏", "其它情况", "其它情况：", 8, 7},
    }};
    return lists;
}

// nullptr outside 1..6.
inline const OptionList* optionList(int lbbh) {
    return lbbh >= 1 && lbbh <= 6 ? &optionLists()[size_t(lbbh - 1)] : nullptr;
}

} // namespace bodyoptions
