// Program entry: the toolkit creates the application object.
#include "app/testapp.h"

wxIMPLEMENT_APP(testapp);
