// The text form of a stored design: nested objects with one property per line.
//
//   object MainForm: TMainForm
//     Caption = 'Editor'
//     object Button1: TButton
//       Bounds = 436, 702, 75, 25
//       Items = ('one' 'two')
//       BorderIcons = [biSystemMenu, biMinimize]
//       OnClick = Button1Click
//     end
//   end
#pragma once

#include "platform/designs.h"

#include <string>
#include <utility>
#include <vector>

struct TDesignObject {
    std::string Name;
    std::string ClassName;
    std::vector<std::pair<std::string, TDesignValue>> Properties;
    std::vector<TDesignObject> Children;
};

// Raises Exception with the line number for text it cannot read.
TDesignObject ParseDesign(const std::string& text);
