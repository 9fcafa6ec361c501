// A machine for client discovery: environment variables of the test's own, and the
// system's Oracle files and client folders in a scratch folder.
#pragma once
#include "db/caOracleEnvironment.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <wx/filename.h>

#include <filesystem>
#include <fstream>
#include <map>

namespace logintest {

class FakeOracleEnvironment : public caOracleEnvironment {
public:
    explicit FakeOracleEnvironment(const wxString& root) : m_root(root) {}

    wxString GetEnv(const wxString& name) const override
    {
        auto it = variables.find(name);
        return it == variables.end() ? wxString() : it->second;
    }
    bool SetEnv(const wxString& name, const wxString& value) override
    {
        variables[name] = value;
        return true;
    }
    wxString OratabPath() const override { return m_root + "/etc/oratab"; }
    wxString InventoryPointerPath() const override { return m_root + "/etc/oraInst.loc"; }

    std::map<wxString, wxString> variables;

private:
    wxString m_root;
};

// Installs a fake machine rooted in a scratch folder while it lives.
class FakeMachine {
public:
    FakeMachine()
    {
        auto env = std::make_unique<FakeOracleEnvironment>(dir.Path());
        fake = env.get();
        m_previous = caOracleEnvironment::Install(std::move(env));
        Folder("etc");
    }
    ~FakeMachine() { caOracleEnvironment::Install(std::move(m_previous)); }

    // A folder below the scratch folder (made with its parents); its full path.
    wxString Folder(const wxString& relative) const
    {
        const wxString path = dir.Path() + "/" + relative;
        wxFileName::Mkdir(path, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        return path;
    }
    // Writes a file below the scratch folder; its full path.
    wxString File(const wxString& relative, const std::string& text) const
    {
        const wxString path = dir.Path() + "/" + relative;
        wxFileName::Mkdir(wxFileName(path).GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        std::ofstream(path.fn_str(), std::ios::binary) << text;
        return path;
    }
    // A client library in the folder: libclntsh.so leading to libclntsh.so.<version>.
    wxString ClientLibrary(const wxString& relativeFolder, const wxString& version) const
    {
        const wxString folder = Folder(relativeFolder);
        const std::string real = "libclntsh.so." + version.ToStdString();
        std::ofstream((folder + "/" + real).fn_str()) << "ELF";
        std::error_code ignored;
        std::filesystem::create_symlink(real, std::string((folder + "/libclntsh.so").fn_str()), ignored);
        return folder;
    }
    // An Oracle inventory listing the homes (NAME, LOC, and REMOVED="T" when removed).
    void Inventory(const std::vector<std::tuple<wxString, wxString, bool>>& homes) const
    {
        std::string xml = "<?xml version=\"1.0\"?>\n<INVENTORY>\n<VERSION_INFO/>\n<HOME_LIST>\n";
        int index = 1;
        for (const auto& [name, folder, removed] : homes)
            xml += wxString::Format("<HOME NAME=\"%s\" LOC=\"%s\" TYPE=\"O\" IDX=\"%d\"%s/>\n", name, folder, index++,
                                    removed ? " REMOVED=\"T\"" : "")
                       .ToStdString();
        xml += "</HOME_LIST>\n</INVENTORY>\n";
        const wxString inventory = Folder("oraInventory");
        File("oraInventory/ContentsXML/inventory.xml", xml);
        File("etc/oraInst.loc", ("inventory_loc=" + inventory + "\ninst_group=oinstall\n").ToStdString());
    }

    testsupport::TempDir dir;
    FakeOracleEnvironment* fake = nullptr;

private:
    std::unique_ptr<caOracleEnvironment> m_previous;
};

}  // namespace logintest
