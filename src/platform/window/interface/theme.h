#pragma once
// Theme: how the interface looks, from the content's `theme.yaml`: the TrueType font, the text
// size, the corner radius of buttons and panels, and the colours. Every key is optional; a
// missing file is the default theme. A mistake names the file and line.
//
//   font: /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf   # absolute, or from the content folder
//   textSize: 26          # design units
//   cornerRadius: 14
//   colours: { panel: [24, 30, 40, 235], button: [236, 142, 38], ... }   # 0-255, alpha optional
//   pictures: { SoundOn: icons/sound_on.png, ... }   # a sprite's picture (PNG or JPEG) when its
//                                                    # texture holds none; from this folder
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

namespace sniper::window {

class ThemeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct Theme {
  std::filesystem::path font = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
  float textSize = 26;
  float cornerRadius = 14;
  glm::u8vec4 panel{24, 30, 40, 255};
  glm::u8vec4 button{236, 142, 38, 255};
  glm::u8vec4 buttonPressed{178, 96, 18, 255};
  glm::u8vec4 buttonOff{92, 98, 108, 255};
  glm::u8vec4 buttonSelected{252, 196, 40, 255};  // the chosen one of a row, ringed in buttonText
  glm::u8vec4 buttonText{255, 255, 255, 255};
  glm::u8vec4 text{244, 246, 250, 255};
  glm::u8vec4 bar{60, 200, 110, 255};
  glm::u8vec4 track{12, 16, 22, 200};
  glm::u8vec4 field{246, 246, 246, 255};
  glm::u8vec4 fieldText{20, 24, 30, 255};
  glm::u8vec4 crossHair{255, 255, 255, 230};
  glm::u8vec4 scopeDot{255, 48, 40, 255};  // the scope's lit centre, seen on the brightest sky and at night
  glm::u8vec4 shade{8, 12, 20, 120};  // over the screen beneath a pop-up
  std::map<std::string, std::filesystem::path> pictures;  // by sprite name
};

// Reads `file`; a missing file gives the default theme. Throws ThemeError naming file and line.
Theme loadTheme(const std::filesystem::path& file);

}  // namespace sniper::window
