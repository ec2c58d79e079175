#pragma once

class TqmsvkrDMForm;

namespace db {
class DataSet;
}

// The five lookup lists (service categories, product categories, units,
// staff types, care items): what each is called and asks, and its dataset of
// the data module. The list window and its add dialog share this table.
namespace lookuplists {

struct ListTexts {
    db::DataSet* TqmsvkrDMForm::*dataset;
    const char* nameColumn;
    const char* caption;
    const char* addCaption;
    const char* addLabel;
    const char* deleteQuestion;
};

// The texts of list mode (1..5), or nullptr.
const ListTexts* textsOf(int mode);
// The data-module dataset of a list (nullptr for a mode outside 1..5 or
// without a data module).
db::DataSet* dataSetOf(int mode);

} // namespace lookuplists
