// The README's glossary of the program's Chinese words against the program itself: every word it explains is one the
// windows show, and every button of the tool bar and every menu of the main window is explained.
#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "WindowsFixture.h"
#include "platform/framework/controls/ComboBox.h"
#include "platform/framework/controls/Control.h"
#include "platform/framework/controls/ListView.h"
#include "platform/framework/controls/ToolBar.h"
#include "platform/framework/controls/ToolButton.h"
#include "platform/framework/menus/Action.h"
#include "platform/framework/menus/MainMenu.h"
#include "platform/framework/menus/MenuItem.h"
#include "trackmill/app/windows/KelmCompress.h"
#include "trackmill/app/windows/MainForm.h"
#include "trackmill/app/windows/NewRecordFileForm.h"
#include "trackmill/app/windows/OptionSetForm.h"
#include "trackmill/app/windows/RecordForm.h"

namespace {

std::string Trim(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The words in the first column of the tables of the README's section "In Chinese"; a cell may hold several,
// separated by ", ".
std::vector<std::string> GlossaryWords() {
    std::ifstream readme(TRACKMILL_README);
    std::vector<std::string> words;
    bool inSection = false;
    for (std::string line; std::getline(readme, line);) {
        if (line.rfind("## ", 0) == 0) inSection = line == "## In Chinese";
        if (!inSection || line.rfind("| ", 0) != 0 || line.rfind("| on screen |", 0) == 0) continue;
        std::istringstream cell(line.substr(2, line.find(" |", 2) - 2));
        for (std::string word; std::getline(cell, word, ',');) words.push_back(Trim(word));
    }
    return words;
}

// A menu's or control's caption as the glossary writes it: without its "(&X)" and without "&".
std::string Plain(std::string caption) {
    if (const std::size_t mnemonic = caption.find("(&"); mnemonic != std::string::npos) caption.erase(mnemonic);
    caption.erase(std::remove(caption.begin(), caption.end(), '&'), caption.end());
    return caption;
}

// Every text a form shows of its own: its caption, its controls' captions and hints, menu items, actions, list
// columns and the items of its lists.
void AddTexts(const framework::TForm& form, std::vector<std::string>& texts) {
    texts.push_back(form.Caption());
    for (int i = 0; i < form.ComponentCount(); ++i) {
        framework::TComponent* component = form.Components(i);
        if (auto* control = dynamic_cast<framework::TControl*>(component)) {
            texts.push_back(control->Caption());
            texts.push_back(control->Hint());
        }
        if (auto* item = dynamic_cast<framework::TMenuItem*>(component)) {
            texts.push_back(item->Caption());
            texts.push_back(item->Hint());
        }
        if (auto* action = dynamic_cast<framework::TAction*>(component)) {
            texts.push_back(action->Caption());
            texts.push_back(action->Hint());
        }
        if (auto* list = dynamic_cast<framework::TListView*>(component))
            for (int column = 0; column < list->ColumnCount(); ++column)
                texts.push_back(list->Columns(column)->Caption());
        if (auto* combo = dynamic_cast<framework::TComboBox*>(component))
            for (int item = 0; item < combo->Items().Count(); ++item) texts.push_back(combo->Items().Strings(item));
    }
}

class ReadmeGlossaryTest : public WindowsTest {};

TEST_F(ReadmeGlossaryTest, ExplainsTheWordsTheWindowsShowAndEveryToolButtonAndMenu) {
    const std::vector<std::string> words = GlossaryWords();
    ASSERT_FALSE(words.empty()) << "no glossary in " << TRACKMILL_README;

    TMainForm* main = StartMainForm();
    std::vector<std::string> texts;
    AddTexts(*main, texts);
    AddTexts(TOptionSetForm(main, main), texts);
    AddTexts(TfrmKelmCompress(main), texts);
    AddTexts(TfrmRecord(main, main->RecorderFolder()), texts);
    AddTexts(TfrmNewRecordFile(main), texts);
    for (const std::string& word : words) {
        const bool shown = std::any_of(texts.begin(), texts.end(),
                                       [&](const std::string& text) { return text.find(word) != std::string::npos; });
        EXPECT_TRUE(shown) << "the glossary explains \"" << word << "\", which no window shows";
    }

    const std::set<std::string> explained(words.begin(), words.end());
    for (int i = 0; i < main->ToolBar1->ButtonCount(); ++i) {
        const std::string caption = main->ToolBar1->Buttons(i)->Caption();
        if (!caption.empty()) {
            EXPECT_EQ(explained.count(Plain(caption)), 1u) << "tool button " << caption;
        }
    }
    framework::TMenuItem* menus = main->Menu()->Items();
    for (int i = 0; i < menus->Count(); ++i)
        EXPECT_EQ(explained.count(Plain(menus->Items(i)->Caption())), 1u) << "menu " << menus->Items(i)->Caption();
}

}  // namespace
