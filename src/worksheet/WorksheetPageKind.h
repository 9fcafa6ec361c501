// Makes the SQL worksheet the page that session notebooks open for SQL text
// (TabCtrl::OpenSqlEditor). The program calls it once at start-up.
#pragma once

void RegisterWorksheetPageKind();
