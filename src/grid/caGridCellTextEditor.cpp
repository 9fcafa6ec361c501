/*
 * Text editor over caGridTextCtrl. BeginEdit takes the start text and the column, then sets the
 * length limit, editability and the control's cell. EndEdit compares, decides on NULL and empties
 * the control, and ApplyEdit writes the kept m_newValue. A known column's limit takes the place of
 * the one from SetParameters.
 */
#include "grid/caGridCellTextEditor.h"

#include "grid/caGridTextCtrl.h"

caGridTextCtrl* caGridCellTextEditor::TextCtrl() const
{
    return static_cast<caGridTextCtrl*>(m_control);
}

void caGridCellTextEditor::Create(wxWindow* parent, wxWindowID id, wxEvtHandler* evtHandler)
{
    auto* text = new caGridTextCtrl(parent, id, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxTE_PROCESS_TAB | wxTE_PROCESS_ENTER |
                                        wxNO_BORDER,
                                    wxDefaultValidator, "text");
    // This parameter limit holds only until BeginEdit sets the limit for the cell being edited.
    if (m_maxChars != 0)
        text->SetMaxLength(m_maxChars);
    m_control = text;
    wxGridCellEditor::Create(parent, id, evtHandler);
}

void caGridCellTextEditor::BeginEdit(int row, int col, wxGrid* grid)
{
    m_startValue = grid->GetTable()->GetValue(row, col);
    m_column = caCellEditing::ColumnOf(grid, col);
    // NotInPlace columns open read-only, and EndEdit never reports them changed.
    m_writable = caCellEditKindOf(m_column) != caCellEditKind::NotInPlace;

    caGridTextCtrl* text = TextCtrl();
    // A longer value than the column is said to hold is shown whole: a limit below its length
    // would cut it, and the cut text would be written back.
    const size_t limit =
        m_column.known ? static_cast<size_t>(caCellEditing::MaxChars(m_column)) : m_maxChars;
    // For a column limit of 10 on a cell holding 12 characters, the limit becomes 12. With no
    // limit from either source it stays 0, meaning none.
    text->SetMaxLength(limit == 0 ? 0 : std::max(limit, m_startValue.length()));
    text->SetEditable(m_writable);
    text->SetCell(row, col, grid);
    DoBeginEdit(m_startValue);
}

bool caGridCellTextEditor::EndEdit(int row, int col, const wxGrid* grid, const wxString& oldval,
                                   wxString* newval)
{
    m_newValue = TextCtrl()->GetValue();
    // Emptying a non-empty cell then asks AcceptsNull, which refuses a NOT NULL column with a
    // message.
    bool changed = m_writable && m_newValue != m_startValue;
    if (changed && m_newValue.empty())
        changed = caCellEditing::AcceptsNull(m_column);
    // The hidden control keeps no cell's text.
    m_startValue.clear();
    TextCtrl()->ChangeValue(m_startValue);
    if (changed && newval)
        *newval = m_newValue;
    return changed;
}

void caGridCellTextEditor::ApplyEdit(int row, int col, wxGrid* grid)
{
    caCellEditing::Write(grid, row, col, m_newValue);
}

void caGridCellTextEditor::Reset()
{
    DoReset(m_startValue);
}

void caGridCellTextEditor::SetParameters(const wxString& params)
{
    // Text that is no decimal count leaves the earlier limit in place.
    unsigned long count = 0;
    if (params.empty())
        m_maxChars = 0;
    else if (params.ToULong(&count))
        m_maxChars = static_cast<unsigned>(count);
}
