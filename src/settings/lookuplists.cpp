/*
 * Keeps the texts and dataset of each lookup list in one table, from which both functions pick an
 * entry by its mode number.
 */
#include "settings/lookuplists.h"

#include <iterator>

#include "shared/qmsvkrDM.h"

namespace lookuplists {

namespace {

// The position is the mode: entry 0 is mode 1, entry 4 is mode 5. Reordering the entries changes
// what callers get.
const ListTexts kLists[] = {
    {&TqmsvkrDMForm::ADODS_fwlb, "类别名称", "服务项目类别", "添加服务项目类别", "类别名称：", "是否要删除该类别？"},
    {&TqmsvkrDMForm::ADODS_cplb, "类别名称", "产品类别", "添加产品类别", "类别名称：", "是否要删除该类别？"},
    {&TqmsvkrDMForm::ADODS_dw, "单位名称", "单位信息", "添加单位", "单位名称：", "是否要删除该单位？"},
    {&TqmsvkrDMForm::ADODS_yglx, "类型名称", "员工类型", "添加员工类型", "类型名称：", "是否要删除该类型？"},
    {&TqmsvkrDMForm::ADODS_hlxm, "项目名称", "护理项目", "添加护理项目", "项目名称：", "是否要删除该项目？"},
};

} // namespace

const ListTexts* textsOf(int mode) {
    return mode >= 1 && mode <= int(std::size(kLists)) ? &kLists[mode - 1] : nullptr;
}

db::DataSet* dataSetOf(int mode) {
    const ListTexts* t = textsOf(mode);
    // The table holds member pointers, so the dataset is looked up in the data module at each
    // call.
    return t && qmsvkrDMForm ? qmsvkrDMForm->*(t->dataset) : nullptr;
}

} // namespace lookuplists
