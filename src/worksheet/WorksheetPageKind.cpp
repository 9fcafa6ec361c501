/*
 * Registers with caPageKinds the factory that builds a worksheet page on a connection, loading a
 * file into it when a path is given.
 */
#include "worksheet/WorksheetPageKind.h"

#include "app/api/caPageKinds.h"
#include "worksheet/caSqlWindow.h"

void RegisterWorksheetPageKind()
{
    caPageKinds::SetWorksheet([](wxWindow* parent, caConnection* session, const wxString& filePath,
                                 bool recovery) -> caPanelBase* {
        auto* sheet = new caSqlWindow(parent, caSqlWindow::ID_PAGE);
        sheet->SetConnection(session);
        if (filePath.empty())
            return sheet;
        // A file that fails to load gives no page, and the window already created is destroyed.
        if (!sheet->LoadFile(filePath, recovery)) {
            sheet->Destroy();
            return nullptr;
        }
        // A recovery copy is saved under a new name.
        if (recovery)
            sheet->MarkUntitled();
        return sheet;
    });
}
