// The command ids of the main window: its menu items and toolbar tools, and the controls and
// pop-up menus of the main window itself. Pages and the schema browser receive some of
// them (Run, Apply, the object commands), so they live below the shell.
#pragma once

namespace CommandId {

enum : int {
    // The toolkit's stock ids used by the Help and View menus.
    HelpTopic = 5009,    // wxID_HELP
    About = 5014,        // wxID_ABOUT
    Preferences = 5022,  // wxID_PREFERENCES

    // File
    NewSql = 6001,
    OpenFile = 6002,
    SaveFile = 6003,
    SaveFileAs = 6004,
    Print = 6005,
    PrintPreview = 6006,
    PrintSetup = 6007,
    Exit = 6008,

    // Edit
    Undo = 6010,
    Redo = 6011,
    Cut = 6012,
    Copy = 6013,
    Paste = 6014,
    SelectAll = 6015,
    Comment = 6016,
    Uncomment = 6017,
    UpperCase = 6018,
    LowerCase = 6019,
    OpenObjectAtCursor = 6020,
    DescribeAtCursor = 6021,

    // Search
    Find = 6023,
    Replace = 6024,
    FindNext = 6025,
    FindPrevious = 6026,
    GoTo = 6027,
    ToggleBookmark = 6028,
    NextBookmark = 6029,
    PreviousBookmark = 6030,
    ClearBookmarks = 6031,
    CodeSearch = 6032,
    FindObjects = 6033,
    FindRecycleBin = 6034,

    // View
    OutputWindow = 6037,
    CodeSnippet = 6038,
    KeyBindings = 6039,

    // Session
    NewSession = 6042,
    DbExplorer = 6043,
    ServerOutput = 6044,
    Apply = 6045,
    Run = 6046,
    Commit = 6047,
    Rollback = 6048,
    ChangePassword = 6049,
    Reconnect = 6050,
    Disconnect = 6051,

    // Object: the schema browser's node commands
    ObjectCreate = 6053,
    ObjectOpen = 6056,
    ObjectDescribe = 6057,
    ObjectDrop = 6058,
    ObjectExtractDdl = 6059,
    ObjectCompileMenu = 6060,  // the submenu holder; sends nothing
    ObjectCompile = 6061,
    ObjectCompileDebug = 6062,
    ObjectCompileDependsOn = 6063,
    ObjectCompileDependent = 6064,
    ObjectExecute = 6065,
    ObjectBrowse = 6066,
    ObjectEditData = 6067,
    ObjectAnalyze = 6068,
    ObjectEnable = 6069,
    ObjectDisable = 6070,
    ObjectGrant = 6071,
    ObjectRevoke = 6072,
    ObjectCopyText = 6073,
    ObjectRefresh = 6074,
    ObjectFirst = ObjectCreate,
    ObjectLast = ObjectRefresh,

    // Debug
    Debugger = 6076,
    DebugContinue = 6077,
    DebugRunToCursor = 6078,
    DebugStepOver = 6079,
    DebugStepInto = 6080,
    DebugStepOut = 6081,
    DebugAbort = 6082,
    ToggleBreakpoint = 6084,
    ListBreakpoints = 6085,
    Evaluate = 6086,
    AddWatch = 6087,
    ListWatches = 6088,
    DebuggerWindow = 6089,

    // Dba
    SessionAdmin = 6091,
    StorageAdmin = 6092,
    CompileInvalid = 6093,

    // Tool
    QueryBuilder = 6095,
    ExplainPlan = 6096,
    ViewDifference = 6097,
    Profiler = 6098,
    JobManager = 6099,
    SqlPlus = 6100,
    Tkprof = 6101,
    ImportText = 6102,
    FormatCode = 6103,
    FormatOptions = 6104,

    // Help: pages of the product's web site
    DocumentationLink = 6105,
    HomePageLink = 6106,
    SupportLink = 6107,

    // Controls of the main window
    SessionChooser = 6109,
    MainNotebook = 6110,
    SessionNotebook = 6111,

    // Document-tab pop-up menu
    TabCloseOthers = 6112,
    TabCopyText = 6113,
    TabOpenFolder = 6114,

    // Toolbar pop-up menu
    ShowSessionToolBar = 6115,
    ShowEditToolBar = 6116,
    ShowSearchToolBar = 6117,
    ShowFunctionToolBar = 6118,
    ShowDebugToolBar = 6119,
    ShowObjectToolBar = 6120,
    ShowToolToolBar = 6121,

    StartupTimer = 6122,
};

}  // namespace CommandId
