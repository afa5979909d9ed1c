/*
 * Items are numbered from 1: index 1 reads items_[0], and an index below 1 or above Count() goes
 * to ReportRuntimeError with code 4 or 1.
 */
#include "text/text_list.h"

#include "base/runtime_error.h"

namespace vantrel {

const Text& TextList::Item(int index) const {
    if (index < 1) ReportRuntimeError(4, "数组成员引用下标必须大于等于1");
    if (index > Count()) ReportRuntimeError(1, "数组成员引用下标超出定义范围");
    return items_[index - 1];
}

}  // namespace vantrel
