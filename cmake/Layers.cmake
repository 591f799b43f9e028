# The libraries of the game and its engine are layers: each links only what it declares, and
# dependencies point down. Two checks hold every library registered with corvans_layer to that:
# - the link check: an executable links every object of the library (whole archive) with only
#   the libraries it declares, so a call into one it does not declare (a layer above, say) is
#   an undefined symbol there, even where a program that links both would resolve it;
# - the include check (the ctest "layers.includes"): a source may include headers of its own
#   library and of those its library links, directly or through others, and no others. It
#   catches what linking cannot: headers used only for their templates and inline code.

file(WRITE ${PROJECT_BINARY_DIR}/layer_check_main.cpp "int main() { return 0; }\n")

# corvans_layer(LIB FOLDER...): LIB is built from FOLDERs (paths from the project root; a
# file belongs to the library with the longest folder that holds it).
function(corvans_layer lib)
  set_property(GLOBAL APPEND PROPERTY CORVANS_LAYERS ${lib})
  set_property(GLOBAL PROPERTY CORVANS_LAYER_FOLDERS_${lib} ${ARGN})
  add_executable(${lib}_layer_check ${PROJECT_BINARY_DIR}/layer_check_main.cpp)
  target_link_libraries(${lib}_layer_check PRIVATE "$<LINK_LIBRARY:WHOLE_ARCHIVE,${lib}>")
  # Only the link matters; without symbols the programs are a few megabytes, not dozens.
  target_link_options(${lib}_layer_check PRIVATE -Wl,--strip-all)
endfunction()

# The registered libraries that LIB links, directly or through others.
function(corvans_layers_below lib out)
  get_property(layers GLOBAL PROPERTY CORVANS_LAYERS)
  set(below)
  set(queue ${lib})
  while(queue)
    list(POP_FRONT queue current)
    get_target_property(deps ${current} LINK_LIBRARIES)
    foreach(dep IN LISTS deps)
      if(dep IN_LIST layers AND NOT dep IN_LIST below)
        list(APPEND below ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${below} PARENT_SCOPE)
endfunction()

# Writes what each library may include and adds the include check as a test. Call it once,
# after every library is defined.
function(corvans_layer_include_test)
  get_property(layers GLOBAL PROPERTY CORVANS_LAYERS)
  set(text "set(LAYERS ${layers})\n")
  foreach(lib IN LISTS layers)
    get_property(folders GLOBAL PROPERTY CORVANS_LAYER_FOLDERS_${lib})
    corvans_layers_below(${lib} below)
    string(APPEND text "set(LAYER_${lib}_FOLDERS ${folders})\nset(LAYER_${lib}_USES ${below})\n")
  endforeach()
  file(WRITE ${PROJECT_BINARY_DIR}/layers.cmake "${text}")
  add_test(NAME layers.includes
           COMMAND ${CMAKE_COMMAND} -DROOT=${PROJECT_SOURCE_DIR} -DLAYERS_FILE=${PROJECT_BINARY_DIR}/layers.cmake
                   -P ${PROJECT_SOURCE_DIR}/cmake/CheckLayerIncludes.cmake)
endfunction()
