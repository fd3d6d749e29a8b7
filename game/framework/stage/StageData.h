#pragma once

#include <string>

/// One stage of the play order: the object template it is made from (data/templates/<stageTemplate>.json), whose
/// root carries a StageBaseController.
struct StageData {
    std::string stageTemplate;

    template <class V>
    void Describe(V& v)
    {
        v("stageTemplate", stageTemplate);
    }
};
