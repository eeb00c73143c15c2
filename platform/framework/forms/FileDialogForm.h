#pragma once
// The window of the file dialogs: the folder, its sub-folders and the files the chosen filter shows, a name box,
// the filter list, OK and Cancel. In the list, a click or an arrow puts the chosen files' names into the name box;
// a double click or Enter opens a folder or takes the file, Backspace goes up a folder.
#include <optional>
#include <string>
#include <vector>

#include "platform/framework/forms/FileFilter.h"
#include "platform/framework/forms/Form.h"

namespace framework {

class TButton;
class TComboBox;
class TEdit;
class TListView;
class TOpenDialog;

class TFileDialogForm : public TCustomForm {
  public:
    explicit TFileDialogForm(TOpenDialog& dialog);
    bool IsProgramForm() const override { return false; }

    const std::string& Folder() const { return folder_; }
    void ShowFolder(const std::string& folder);

  private:
    static std::string ExtractName(const std::string& path);
    void OkClicked(TObject* sender);
    void ListSelectionChanged(TObject* sender);
    void ListDoubleClicked(TObject* sender);
    void ListKeyDown(TObject* sender, int& key, TShiftState shift);
    // A folder of the list (or "..") is shown; a file is taken.
    void OpenListItem(const std::string& name);
    void ShowParentFolder();
    void FilterChanged(TObject* sender);
    void LimitSize(TMessage& message);

    TOpenDialog& dialog_;
    std::vector<FileFilterEntry> filters_;
    std::string folder_;
    std::optional<win::POINT> openedSize_;
    TEdit* folderBox_;
    TListView* list_;
    TEdit* nameBox_;
    TComboBox* filterBox_;
};

}  // namespace framework
