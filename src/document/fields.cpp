#include "document/fields.h"

const TFieldRule* FindFieldByKey(std::string_view key)
{
    for (const TFieldRule& rule : FieldRules()) {
        if (key == rule.key) {
            return &rule;
        }
    }
    return nullptr;
}
