# Each source folder is one library. A library sees only the headers of its own folder and of the
# libraries it links: its include root holds a single link named after its folder, so an include
# that runs against the layering finds no file and fails to build.
function(tb_library name folder)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  set(root "${CMAKE_BINARY_DIR}/include/${name}")
  get_filename_component(parent "${root}/${folder}" DIRECTORY)
  file(MAKE_DIRECTORY "${parent}")
  file(CREATE_LINK "${CMAKE_SOURCE_DIR}/src/${folder}" "${root}/${folder}" SYMBOLIC)
  if(NOT ARG_SOURCES)
    file(GLOB ARG_SOURCES CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  endif()
  if(NOT ARG_SOURCES)
    # A folder with headers only so far still gets its library, so its dependants link.
    set(ARG_SOURCES "${CMAKE_SOURCE_DIR}/cmake/empty.cpp")
  endif()
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC "${root}")
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
endfunction()

# A test executable for one folder of tests/, discovered by CTest.
# SOURCE_DIR names the folder when it is not the current one.
function(tb_test name)
  cmake_parse_arguments(ARG "" "SOURCE_DIR" "DEPS" ${ARGN})
  if(NOT ARG_SOURCE_DIR)
    set(ARG_SOURCE_DIR "${CMAKE_CURRENT_SOURCE_DIR}")
  endif()
  file(GLOB sources CONFIGURE_DEPENDS "${ARG_SOURCE_DIR}/*.cpp")
  if(NOT sources)
    return()
  endif()
  add_executable(${name} ${sources})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gtest_main tb_test_support)
  target_compile_definitions(${name} PRIVATE TB_ASSETS_DIR="${TB_ASSETS_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60)
endfunction()
