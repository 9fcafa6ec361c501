// What the login reads and changes of the machine outside the program: environment
// variables and the places of the system's Oracle files.
// Tests install their own, with variables of their own and files in a scratch folder.
#pragma once
#include <wx/string.h>
#include <memory>

class caOracleEnvironment {
public:
    virtual ~caOracleEnvironment() = default;

    // Empty when the variable is not set.
    virtual wxString GetEnv(const wxString& name) const;
    // False when the variable cannot be set.
    virtual bool SetEnv(const wxString& name, const wxString& value);
    // The Oracle homes table (lines "SID:folder:flag").
    virtual wxString OratabPath() const { return "/etc/oratab"; }
    // The file naming the Oracle inventory folder ("inventory_loc=folder").
    virtual wxString InventoryPointerPath() const { return "/etc/oraInst.loc"; }

    // The environment in use: the process's own unless a test installed another.
    static caOracleEnvironment& Current();
    // Installs env (null: the process's own again); returns the one it replaces.
    static std::unique_ptr<caOracleEnvironment> Install(std::unique_ptr<caOracleEnvironment> env);
};
