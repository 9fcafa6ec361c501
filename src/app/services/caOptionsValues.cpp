/*
 * Builds option value sets and keeps the current one for the whole program. Defaults fills a set
 * from the table through SetText and then Finish. Publish swaps the shared current set under a
 * mutex, and Current hands out a shared pointer to a const set, so a reader keeps its set alive
 * even after a newer set is published.
 */
#include "app/services/caOptionsValues.h"

#include "app/services/DateFormats.h"

#include <mutex>

caOptionsValues caOptionsValues::Defaults(const wxDateTime& sample)
{
    caOptionsValues result;
    for (const auto& def : caOptionsTable::Options()) {
        if (def.kind == caOptionKind::None)
            continue;
        const wxString text = caOptionsTable::ChoiceLabelOf(def, caOptionsTable::DefaultText(def), sample);
        long long index = 0;
        if (def.kind == caOptionKind::Choice) {
            const auto labels = caOptionsTable::ChoiceLabels(def, sample);
            // A default missing from the labels gives an index equal to the label count.
            index = std::find(labels.begin(), labels.end(), text) - labels.begin();
        }
        result.SetText(def.id, text, index);
    }
    result.Finish();
    return result;
}

void caOptionsValues::SetText(int id, const wxString& text, long long choiceIndex)
{
    const caOptionDef* def = caOptionsTable::Find(id);
    if (!def || def->kind == caOptionKind::None)
        return;
    // Entries are indexed by id, which matches OptionId and the table order.
    caOptionValue& v = values[static_cast<size_t>(id)];
    v.present = true;
    v.text = text;
    v.number = 0;
    switch (def->kind) {
    case caOptionKind::Bool:
        v.flag = text.IsSameAs("true", false);
        v.number = v.flag ? 1 : 0;
        return;
    case caOptionKind::Choice:
        v.number = choiceIndex;
        // For a choice, the flag is true for every index except the first.
        v.flag = choiceIndex != 0;
        return;
    default:
        // Other kinds take the number from the text when it parses as an integer and 0 otherwise,
        // and the flag from "true" or "1".
        if (!text.ToLongLong(&v.number))
            v.number = 0;
        v.flag = text.IsSameAs("true", false) || text == "1";
        return;
    }
}

void caOptionsValues::Finish()
{
    // This depends on options 0 and 1 holding their labels already, so it runs after every
    // SetText.
    dateFormat = GetDateTimeFormat(values[OptionId::DateDisplayFormat].text);
    timeFormat = GetDateTimeFormat(values[OptionId::TimeDisplayFormat].text);
}

namespace caOptionsValuesStore {

namespace {
std::mutex g_mutex;
std::shared_ptr<const caOptionsValues> g_current;
}  // namespace

std::shared_ptr<const caOptionsValues> Current()
{
    std::lock_guard<std::mutex> lock(g_mutex);
    // The first reader builds the defaults with the current time as the sample; the lock keeps two
    // threads from building them at once.
    if (!g_current)
        g_current = std::make_shared<const caOptionsValues>(caOptionsValues::Defaults(wxDateTime::Now()));
    return g_current;
}

void Publish(std::shared_ptr<const caOptionsValues> values)
{
    std::lock_guard<std::mutex> lock(g_mutex);
    g_current = std::move(values);
}

}  // namespace caOptionsValuesStore
