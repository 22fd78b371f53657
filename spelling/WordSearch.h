#pragma once
// The word-search tool of a scene: an input field, a search button wired to BtnSearchWord and a
// result line. It asks the run's dictionary (DictionaryChecker::Instance), which may have been
// loaded by an earlier scene, and shows the dictionary's answer in the scene's own widgets.
#include "platform/reflect/TypeInfo.h"
#include "platform/scene/Component.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Text.h"

namespace wr {

class WordSearch : public Component {
public:
    Ref<InputField> TextField;
    Ref<Text> Result;

    void BtnSearchWord();

    static void reflect(TypeBuilder<WordSearch>& t) {
        t.field("TextField", &WordSearch::TextField)
            .field("Result", &WordSearch::Result)
            .method("BtnSearchWord", &WordSearch::BtnSearchWord);
    }
};

} // namespace wr
