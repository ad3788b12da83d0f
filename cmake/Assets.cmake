# Files shipped beside the program, copied from the npm packages that
# package-lock.json pins (`make setup` installs them into node_modules):
#   assets/fonts/{Family}_{weight}{Name}.ttf   every upright static face
#   assets/fonts/{Family}-OFL.txt              each family's licence; the text
#                                              before the first "-" names the family
#   assets/icons/{outlined,round}/*.svg        Material icons, with their LICENSE
# The target `vellumo_assets` refreshes the copy; the render library depends on it.

set(VELLUMO_CAPTION_FAMILIES
    "Inter" "Urbanist" "Plus Jakarta Sans" "Manrope" "Outfit" "Space Grotesk" "Sora"
    "DM Sans" "Poppins" "Montserrat" "Bricolage Grotesque" "Anton" "Fraunces"
    "Playfair Display" "Instrument Serif" "Lora")
set(VELLUMO_ICON_STYLES outlined round)

set(_node_modules "${PROJECT_SOURCE_DIR}/node_modules")
set(_fonts_out "${CMAKE_BINARY_DIR}/assets/fonts")
set(_icons_out "${CMAKE_BINARY_DIR}/assets/icons")
set(_icons_pkg "${_node_modules}/@material-design-icons/svg")

function(_vellumo_require_package dir)
  if(NOT IS_DIRECTORY "${dir}")
    file(RELATIVE_PATH _shown "${PROJECT_SOURCE_DIR}" "${dir}")
    message(FATAL_ERROR
      "The shipped fonts and icons are missing: ${_shown} does not exist.\n"
      "Run `make setup` in ${PROJECT_SOURCE_DIR} to install the npm packages "
      "that package-lock.json pins, then configure again.")
  endif()
endfunction()

_vellumo_require_package("${_node_modules}")
_vellumo_require_package("${_icons_pkg}")

# A changed lock file or a fresh `npm ci` can change the file lists below.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${PROJECT_SOURCE_DIR}/package-lock.json")
if(EXISTS "${_node_modules}/.package-lock.json")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_node_modules}/.package-lock.json")
endif()

set(_asset_outputs "")
foreach(family IN LISTS VELLUMO_CAPTION_FAMILIES)
  string(TOLOWER "${family}" _pkg)
  string(REPLACE " " "-" _pkg "${_pkg}")
  set(_pkg_dir "${_node_modules}/@expo-google-fonts/${_pkg}")
  _vellumo_require_package("${_pkg_dir}")

  file(GLOB _faces "${_pkg_dir}/[1-9]00*/*.ttf")
  list(FILTER _faces EXCLUDE REGEX "Italic")
  if(NOT _faces)
    message(FATAL_ERROR "No upright font files for ${family} in ${_pkg_dir}. Run `make setup`.")
  endif()
  foreach(face IN LISTS _faces)
    get_filename_component(_name "${face}" NAME)
    add_custom_command(OUTPUT "${_fonts_out}/${_name}"
      COMMAND ${CMAKE_COMMAND} -E copy_if_different "${face}" "${_fonts_out}/${_name}"
      DEPENDS "${face}" VERBATIM)
    list(APPEND _asset_outputs "${_fonts_out}/${_name}")
  endforeach()

  add_custom_command(OUTPUT "${_fonts_out}/${family}-OFL.txt"
    COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_pkg_dir}/LICENSE_FONT" "${_fonts_out}/${family}-OFL.txt"
    DEPENDS "${_pkg_dir}/LICENSE_FONT" VERBATIM)
  list(APPEND _asset_outputs "${_fonts_out}/${family}-OFL.txt")
endforeach()

# Thousands of small icons: one stamp per style instead of a rule per file.
foreach(style IN LISTS VELLUMO_ICON_STYLES)
  _vellumo_require_package("${_icons_pkg}/${style}")
  set(_stamp "${CMAKE_BINARY_DIR}/CMakeFiles/vellumo_icons_${style}.stamp")
  add_custom_command(OUTPUT "${_stamp}"
    COMMAND ${CMAKE_COMMAND} -E rm -rf "${_icons_out}/${style}"
    COMMAND ${CMAKE_COMMAND} -E copy_directory "${_icons_pkg}/${style}" "${_icons_out}/${style}"
    COMMAND ${CMAKE_COMMAND} -E touch "${_stamp}"
    DEPENDS "${_icons_pkg}/package.json" VERBATIM)
  list(APPEND _asset_outputs "${_stamp}")
endforeach()
add_custom_command(OUTPUT "${_icons_out}/LICENSE.txt"
  COMMAND ${CMAKE_COMMAND} -E copy_if_different "${_icons_pkg}/LICENSE" "${_icons_out}/LICENSE.txt"
  DEPENDS "${_icons_pkg}/LICENSE" VERBATIM)
list(APPEND _asset_outputs "${_icons_out}/LICENSE.txt")

add_custom_target(vellumo_assets DEPENDS ${_asset_outputs})

install(DIRECTORY "${CMAKE_BINARY_DIR}/assets/" DESTINATION share/vellumo/assets)
